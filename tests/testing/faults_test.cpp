// Disk faults and allocation failures planted for a run, and undone when it ends.
#include <gtest/gtest.h>

#include <fstream>

#include "b800/pc/dos.h"
#include "b800/pc/heap.h"
#include "b800/testing/gtest.h"

namespace {

using namespace b800;
namespace bt = b800::testing;
using bt::disk_fault;
using bt::run_state;

// Plants faults on the fixture's machine, then makes ordinary file and heap calls and checks which
// of them fail, with what error and for how long. SetUp leaves a file that the open and read
// requests need, so a failure there comes from the fault and not from a missing file. A fault has
// to be planted before the request it is meant for, and it ends when its count is used up or when
// the run ends.
class fault_test : public bt::machine_test {
  protected:
    // Writes a file of a few bytes on C: for the reads.
    void SetUp() override {
        machine_test::SetUp();
        std::ofstream(machine().folder() / "DATA.BIN") << "data";
    }
};

// Pairs a fault with the operation it is planted for; request() must have a case for that
// operation, or its third call could never succeed.
struct fault_case {
    disk_fault fault;
    pc::dos_op op;
    int dos_error; // what the failed request leaves as the last error
};

// One DOS request of each kind, true when it succeeded.
bool request(pc::dos_op op) {
    switch (op) {
    case pc::dos_op::open: {
        dos_file* f = dos_fopen("data.bin", "rb");
        return f != nullptr && dos_fclose(f) == 0;
    }
    case pc::dos_op::read: {
        dos_file* f = dos_fopen("data.bin", "rb");
        char buf[4];
        // The fault is planted for reads alone, so the open before it goes through and the failure
        // shows here, as a short count.
        const bool ok = dos_fread(buf, 1, 4, f) == 4;
        dos_fclose(f);
        return ok;
    }
    case pc::dos_op::write: {
        dos_file* f = dos_fopen("out.bin", "wb");
        const bool ok = dos_fwrite("out", 1, 3, f) == 3;
        // Written bytes may be buffered until the close, so either call can be the one that fails.
        // The close stands first in the condition so that the file is closed even after a failed
        // write.
        return dos_fclose(f) == 0 && ok;
    }
    default:
        return false;
    }
}

TEST_F(fault_test, each_kind_fails_the_next_requests_with_its_error) {
    const fault_case cases[] = {
        {disk_fault::not_ready, pc::dos_op::open, dos_error_for_critical(CE_NOT_READY)},
        {disk_fault::write_protected, pc::dos_op::write, dos_error_for_critical(CE_WRITE_PROTECT)},
        {disk_fault::disk_full, pc::dos_op::write, dos_error_for_critical(CE_WRITE_FAULT)},
        {disk_fault::read_error, pc::dos_op::read, dos_error_for_critical(CE_READ_FAULT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // The machine's count runs on from case to case, so each case compares with its own start.
        const auto criticals = machine().critical_errors();
        machine().fail_disk(c.fault, c.op, 2);
        EXPECT_FALSE(request(c.op));
        // Read at once, before the next request can change the last error.
        EXPECT_EQ(dos_last_error(), c.dos_error);
        EXPECT_FALSE(request(c.op));
        EXPECT_TRUE(request(c.op)) << "only two requests fail";
        EXPECT_EQ(machine().critical_errors(), criticals + 2);
    }
}

TEST_F(fault_test, keep_to_their_drive) {
    // The request names no drive and goes to C:, so a fault on A: must not touch it.
    machine().fail_disk(disk_fault::not_ready, pc::dos_op::open, 1, 'A');
    EXPECT_TRUE(request(pc::dos_op::open));
    machine().fail_disk(disk_fault::not_ready, pc::dos_op::open, 1, 'C');
    EXPECT_FALSE(request(pc::dos_op::open));
}

TEST_F(fault_test, allocation_fails_after_the_successes_given) {
    // Two allocations succeed, one fails, and then the heap works again: a and b get blocks, c is
    // null, d gets one.
    machine().fail_allocation_after(2, 1);
    void* a = pc::heap_alloc(8);
    void* b = pc::heap_alloc(8);
    void* c = pc::heap_alloc(8);
    void* d = pc::heap_alloc(8);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_NE(d, nullptr);
    for (void* p : {a, b, d}) {
        pc::heap_free(p);
    }
}

TEST_F(fault_test, are_undone_when_the_run_ends) {
    // A count of 100 is far more than the run uses up, so the successes after it show that the
    // faults were removed and not merely spent.
    machine().fail_disk(disk_fault::not_ready, pc::dos_op::any, 100);
    machine().fail_allocation_after(0, 100);
    // Both start with the opposite of what is expected, so a program that never ran would not
    // pass.
    bool opened = true;
    void* block = &opened;
    ASSERT_EQ(machine().run([&] {
        opened = dos_fopen("data.bin", "rb") != nullptr;
        block = pc::heap_alloc(8);
    }),
              run_state::returned);
    EXPECT_FALSE(opened);
    EXPECT_EQ(block, nullptr);
    EXPECT_TRUE(request(pc::dos_op::open));
    void* after = pc::heap_alloc(8);
    EXPECT_NE(after, nullptr);
    pc::heap_free(after);
}

TEST_F(fault_test, a_disk_error_reaches_the_programs_handler_in_a_run) {
    machine().fail_disk(disk_fault::write_protected, pc::dos_op::open);
    // Static, so that the handler can set it without a capture. It keeps its value when the test
    // is repeated in one process, hence the assignment after it.
    static int seen = -1;
    seen = -1;
    ASSERT_EQ(machine().run([] {
        harderr([](int errval, int, int, int) -> int {
            seen = errval;
            hardretn(-1);
        });
        dos_fopen("new.bin", "wb");
        harderr(nullptr);
    }),
              run_state::returned);
    EXPECT_EQ(seen, CE_WRITE_PROTECT);
}

TEST_F(fault_test, an_abort_in_the_handler_ends_the_run_not_the_test) {
    machine().fail_disk(disk_fault::not_ready, pc::dos_op::open);
    ASSERT_EQ(machine().run([] {
        // The abort ends the program inside dos_fopen; the run reports it as an exit with status 3
        // and no message.
        harderr([](int, int, int, int) -> int { hardresume(2); });
        dos_fopen("data.bin", "rb");
    }),
              run_state::exited);
    EXPECT_EQ(machine().exit_status(), 3);
    EXPECT_EQ(machine().message(), "");
}

} // namespace
