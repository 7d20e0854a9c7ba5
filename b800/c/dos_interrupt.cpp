// INT 21h for C programs: the DOS layer's drive, directory and file functions behind the
// register interface DOS gives them, with the console output and version query beside them.
// Handles, the transfer area and the searches belong to the machine they were made on and are
// forgotten when the next one starts.
#include <cstdint>
#include <cstring>
#include <vector>

#include "b800/c/dos_search_internal.h"
#include "b800/c/far_pointers_internal.h"
#include "b800/c/register_bridge_internal.h"
#include "b800/pc/dos.h"
#include "b800/pc/machine.h"

namespace b800::c_api {

namespace {

// The first handle a file gets: 0 … 4 are the standard devices.
constexpr unsigned first_file_handle = 5;
// Function 30h's answer: AL the major, AH the minor version.
constexpr std::uint16_t dos_version = 0x0005;
// The size of the buffer function 47h fills.
constexpr std::size_t cwd_buffer_size = 64;

struct dos_calls_state {
    std::uint64_t run = 0;
    std::vector<dos_file*> files; // by handle - first_file_handle; null when free
    unsigned dta_segment = 0;
    unsigned dta_offset = 0x80; // the program segment prefix's, as DOS starts a program with
};

dos_calls_state& state() {
    static dos_calls_state s;
    const std::uint64_t run = pc::current().run;
    if (s.run != run) {
        s = dos_calls_state{};
        s.run = run;
    }
    return s;
}

const char* string_at(unsigned segment, unsigned offset) {
    return reinterpret_cast<const char*>(address_of(segment, offset));
}

dos_file* file_of(unsigned handle) {
    auto& files = state().files;
    if (handle < first_file_handle || handle - first_file_handle >= files.size()) {
        return nullptr;
    }
    return files[handle - first_file_handle];
}

bool fail(registers& r, int error) {
    r.ax = static_cast<std::uint16_t>(error);
    return true;
}

bool fail_with_last_error(registers& r) {
    const int error = dos_last_error();
    return fail(r, error != DOSERR_NONE ? error : DOSERR_ACCESS_DENIED);
}

bool open_file(registers& r, unsigned ds, const char* mode) {
    dos_file* f = dos_fopen(string_at(ds, r.dx), mode);
    if (f == nullptr) {
        return fail_with_last_error(r);
    }
    auto& files = state().files;
    std::size_t slot = 0;
    while (slot < files.size() && files[slot] != nullptr) {
        ++slot;
    }
    if (slot == files.size()) {
        files.push_back(nullptr);
    }
    files[slot] = f;
    r.ax = static_cast<std::uint16_t>(first_file_handle + slot);
    return false;
}

bool close_file(registers& r) {
    dos_file* f = file_of(r.bx);
    if (f == nullptr) {
        return fail(r, DOSERR_INVALID_HANDLE);
    }
    state().files[r.bx - first_file_handle] = nullptr;
    return dos_fclose(f) == 0 ? false : fail_with_last_error(r);
}

bool read_file(registers& r, unsigned ds) {
    dos_file* f = file_of(r.bx);
    if (f == nullptr) {
        return fail(r, DOSERR_INVALID_HANDLE);
    }
    const std::size_t n = dos_fread(address_of(ds, r.dx), 1, r.cx, f);
    if (n < r.cx && dos_ferror(f) != 0) {
        return fail_with_last_error(r);
    }
    r.ax = static_cast<std::uint16_t>(n);
    return false;
}

// DOS's console output: at the cursor, through the BIOS teletype.
void console_out(std::uint8_t ch) {
    registers teletype;
    teletype.set_ah(0x0E);
    teletype.set_al(ch);
    teletype.set_bh(static_cast<std::uint8_t>(pc::current().active_page));
    int10(teletype);
}

// Function 09h: the string at DS:DX up to its '$'.
bool print_string(registers& r, unsigned ds) {
    const auto* text = address_of(ds, r.dx);
    for (unsigned i = 0; i < 0xFFFF && text[i] != '$'; ++i) {
        console_out(text[i]);
    }
    r.set_al('$');
    return false;
}

// The standard output and error handles write at the cursor, as DOS's console does.
bool write_console(registers& r, unsigned ds) {
    const auto* text = address_of(ds, r.dx);
    for (unsigned i = 0; i < r.cx; ++i) {
        console_out(text[i]);
    }
    r.ax = r.cx;
    return false;
}

bool write_file(registers& r, unsigned ds) {
    if (r.bx == 1 || r.bx == 2) {
        return write_console(r, ds);
    }
    dos_file* f = file_of(r.bx);
    if (f == nullptr) {
        return fail(r, DOSERR_INVALID_HANDLE);
    }
    const std::size_t n = dos_fwrite(address_of(ds, r.dx), 1, r.cx, f);
    if (n < r.cx) {
        return fail_with_last_error(r);
    }
    r.ax = static_cast<std::uint16_t>(n);
    return false;
}

bool current_directory(registers& r, unsigned ds) {
    char* buffer = reinterpret_cast<char*>(address_of(ds, r.si));
    if (dos_get_cwd(r.dl(), buffer, cwd_buffer_size) != 0) {
        return fail(r, DOSERR_INVALID_DRIVE);
    }
    return false;
}

std::uint8_t* transfer_area() {
    return address_of(state().dta_segment, state().dta_offset);
}

// The DOS transfer area of a search: 21 bytes of the search's own, then the attribute, the
// time and date, the size and the name with its terminator.
void write_transfer_area(std::uint8_t* dta, const found_entry& entry) {
    dta[21] = entry.attrib;
    std::memset(dta + 22, 0, 4); // the host's times are not kept by the DOS layer's search
    for (int i = 0; i < 4; ++i) {
        dta[26 + i] = static_cast<std::uint8_t>(entry.size >> (8 * i));
    }
    std::memcpy(dta + 30, entry.name, sizeof entry.name);
}

bool find(registers& r, unsigned ds, bool first) {
    std::uint8_t* dta = transfer_area();
    found_entry entry;
    const int error =
        first ? search_first(dta, string_at(ds, r.dx), static_cast<std::uint8_t>(r.cx), entry)
              : search_next(dta, entry);
    if (error != 0) {
        return fail(r, error);
    }
    write_transfer_area(dta, entry);
    r.ax = 0;
    return false;
}

} // namespace

bool dos_interrupt(registers& r, unsigned ds) {
    switch (r.ah()) {
    case 0x02:
        console_out(r.dl());
        r.set_al(r.dl());
        return false;
    case 0x09:
        return print_string(r, ds);
    case 0x0E:
        r.set_al(static_cast<std::uint8_t>(dos_set_drive(r.dl())));
        return false;
    case 0x19:
        r.set_al(static_cast<std::uint8_t>(dos_get_drive()));
        return false;
    case 0x1A:
        state().dta_segment = ds;
        state().dta_offset = r.dx;
        return false;
    case 0x2F:
        r.es = static_cast<std::uint16_t>(state().dta_segment);
        r.bx = static_cast<std::uint16_t>(state().dta_offset);
        return false;
    case 0x30:
        // DOS 5.0, which has every function offered here.
        r.ax = dos_version;
        r.bx = 0;
        r.cx = 0;
        return false;
    case 0x3B:
        return dos_chdir(string_at(ds, r.dx)) == 0 ? false : fail_with_last_error(r);
    case 0x3C:
        return open_file(r, ds, "wb");
    case 0x3D:
        // The DOS layer reads or writes a file, never both, and writes only files it creates.
        return r.al() == 0 ? open_file(r, ds, "rb") : fail(r, DOSERR_INVALID_ACCESS);
    case 0x3E:
        return close_file(r);
    case 0x3F:
        return read_file(r, ds);
    case 0x40:
        return write_file(r, ds);
    case 0x41:
        return dos_remove(string_at(ds, r.dx)) == 0 ? false : fail_with_last_error(r);
    case 0x47:
        return current_directory(r, ds);
    case 0x4E:
        return find(r, ds, true);
    case 0x4F:
        return find(r, ds, false);
    case 0x56:
        return dos_rename(string_at(ds, r.dx), string_at(r.es, r.di)) == 0
                   ? false
                   : fail_with_last_error(r);
    default:
        return fail(r, static_cast<int>(invalid_function));
    }
}

} // namespace b800::c_api
