/* Each routine calls one family of the toolkit through the C interface, as a C program does. */
#include <stdio.h>
#include <string.h>

#include "b800/c.h"
#include "b800/c/bios.h"
#include "b800/c/conio.h"
#include "b800/c/dos.h"

#include "c_families.h"

/* Supplies the C half of the interface checks: the first functions report where the shared records
   lie and how the C compiler lays them out, and the later routines run groups of toolkit calls.
   Results go back in the return value or through the caller's pointers. Routines that read keys
   take them in the order of their calls, so keys must be queued in that order. The menu item and
   the critical-error handler have no context parameter; their callers first store result pointers
   in file-level statics. */
const void* c_address_of_scr(void) {
    return &scr;
}
const void* c_address_of_w(void) {
    return w;
}
const void* c_address_of_color(void) {
    return &color;
}
const void* c_address_of_mn(void) {
    return &mn;
}

#define LAYOUT(record, field) offsetof(struct record, field), sizeof(((struct record*)0)->field)

/* Copies at most `capacity` entries but returns the full count, so a caller with a shorter list
   sees the difference and its array is not overrun. The entries carry no names: their order must
   match the list they are compared with. */
int c_record_layout(size_t* values, int capacity) {
    const size_t layout[] = {
        sizeof(struct screen_structure),
        LAYOUT(screen_structure, buffer),
        LAYOUT(screen_structure, current),
        LAYOUT(screen_structure, list),
        LAYOUT(screen_structure, update),
        sizeof(struct window_structure),
        LAYOUT(window_structure, attribute),
        LAYOUT(window_structure, buffer),
        sizeof(struct menu_color),
        LAYOUT(menu_color, c_disabled),
        sizeof(struct field_structure),
        LAYOUT(field_structure, cursor_loc),
        LAYOUT(field_structure, y),
        sizeof(struct vmenu_structure),
        LAYOUT(vmenu_structure, fun),
        LAYOUT(vmenu_structure, info),
        sizeof(struct helppage),
        LAYOUT(helppage, stack),
        LAYOUT(helppage, nlabel),
    };
    int n = (int)(sizeof layout / sizeof layout[0]);
    int i;

    for (i = 0; i < n && i < capacity; i++)
        values[i] = layout[i];
    return n;
}

void c_screen_family(void) {
    int x = 1, y = 3;

    scr.current = 0x1E;
    print(3, 2, "from C");
    dma_print(&x, &y, "dma");
    /* Four cells take 4Fh, columns 3 to 6, so the last two letters of "from C" keep the 1Eh set
       through scr.current. */
    hilight(3, 2, 4, 0x4F);
    alt_screen(1);
    print(1, 1, "composed");
    alt_screen(0);
    gotoxy(10, 5);
}

int c_window_family(void) {
    int handle;

    draw_frame(40, 15, 5, 2, double_frame, NULL, 0x0E);
    handle = win_make(11, 6, 20, 3, single_frame, "C", 0x1F, 0x1E);
    win_print(handle, 1, 1, "in a window");
    win_right(handle, 2);
    return handle;
}

unsigned int c_keyboard_family(void) {
    char ch, ext = 0;
    unsigned int code;

    get_key(&ch, &ext);   /* an extended key: F1 */
    scan_key(&ch, &code); /* a plain one */
    /* F1 then "a" gives 3Bh in the upper half and 1E61h in the lower. The cast to unsigned char
       keeps an extended code of 80h or more from being sign-extended. */
    return ((unsigned int)(unsigned char)ext << 16) | code;
}

uint16_t c_line_editor_family(char* text, int size) {
    int handle = win_make(5, 5, size + 1, 1, "", NULL, 0x07, 0x07);
    uint16_t key;

    text[0] = '\0';
    /* A limit two below the buffer size leaves a byte for the '!' added next and one for the
       terminator: 11 bytes give a limit of 9. */
    key = getxs(text, size - 2);
    appendch(text, '!');
    win_delete(handle);
    return key;
}

void c_form_family(char* name, char* phone) {
    field_structure form[] = {{"Name :", "Ann", NULL, 1, 20, 2, 1},
                              {"Phone:", NULL, NULL, 1, 10, 2, 3},
                              {NULL, NULL, NULL, 0, 0, 0, 0}};

    field_make(form);
    field_input(form, 10, 5, 0x1F, 0x70, "Card");
    /* Copied out before field_delete takes the form down. The phone field began with a null
       string, so the form calls above must have given it a buffer by now. */
    strcpy(name, form[0].string);
    strcpy(phone, form[1].string);
    field_delete(form);
}

int c_messagebox_family(void) {
    return messagebox("Go on?\nSecond line", "Question", single_frame, button_yes | button_no);
}

int c_pick_list_family(void) {
    const char* fruit[] = {"Apple", "Banana", "Cherry", NULL};
    int handle = win_make(10, 5, 20, 5, single_frame, NULL, 0x07, 0x07);
    int choice = list_selection(fruit);

    win_delete(handle);
    return choice;
}

int c_file_picker_family(void) {
    return file_count("*.txt");
}

static int* menu_calls;

static int menu_item(void) {
    ++*menu_calls;
    return 1;
}

int c_menu_family(int* called) {
    vmenu_structure tree[] = {{"-FFirst", dummyfun, 1, 1, NULL},
                              {"-SSecond", menu_item, 2, 1, "the second item"},
                              {"", NULL, 0, 0, NULL}};

    menu_calls = called;
    mn.c_border = 0x1F;
    mn.c_normal_text = 0x17;
    mn.c_first_letter = 0x1E;
    mn.c_selection_bar = 0x71;
    mn.c_disabled = 0x18;
    return v_menu(tree, 5, 5);
}

int c_help_family(const char* file) {
    helppage page;
    int found;

    /* hptf_close runs even after a failed open, so the record needs defined values first. */
    memset(&page, 0, sizeof page);
    found = hptf_open(file, "Start", &page);
    if (found == 1)
        found = page.nlabel * 100 + page.nline;
    hptf_close(&page);
    return found;
}

static int* handler_calls;
static int* drive_seen;

static int fail_it(int errval, int ax, int bp, int si) {
    (void)errval;
    (void)bp;
    (void)si;
    ++*handler_calls;
    *drive_seen = ax & 0xFF;
    /* Control does not come back from hardretn, so the count and the drive are stored before it;
       the return below merely satisfies the function's type. */
    hardretn(5);
    return 0;
}

int c_critical_error_family(int* calls, int* drive) {
    struct ffblk block;
    int found;

    handler_calls = calls;
    drive_seen = drive;
    harderr(fail_it);
    found = findfirst("C:\\*.*", &block, FA_DIREC);
    harderr(NULL);
    return found == -1 ? _doserrno : 0;
}

int c_string_family(char* out) {
    char s[32] = "  Mixed Case  ";

    trim_left(s);
    trim_right(s);
    caps(s);
    strcpy(out, s);
    return pos(s, "case") * 1000 + (int)getbits(0xABCD, 7, 4) * 10 + calcbit(0x000F, 1) % 10;
}

int c_console_family(int* got) {
    /* Pushing 'q' back first lets kbhit answer at once; the first getch takes that character, and
       the next two need a queued extended key. */
    got[0] = ungetch('q');
    got[1] = kbhit();
    got[2] = getch();
    got[3] = getch(); /* an extended key: 0, then its scan code */
    got[4] = getch();
    delay(1);
    cputs("tty");
    return bioskey(2);
}

int c_dos_family(char* cwd) {
    struct ffblk block;
    union REGS r;
    struct SREGS s;
    char name[13] = "";
    char sub[] = "SUB";
    int count = 0;

    if (findfirst("*.DAT", &block, 0) == 0) {
        /* Saved before findnext refills the block. */
        strcpy(name, block.ff_name);
        do
            count++;
        while (findnext(&block) == 0);
    }
    /* INT 21h function 3Bh with DS:DX pointing at the program's own string */
    segread(&s);
    r.h.ah = 0x3B;
    s.ds = FP_SEG(sub);
    r.x.dx = FP_OFF(sub);
    int86x(0x21, &r, &r, &s);
    if (r.x.cflag)
        return -1;
    /* The call above has overwritten r with its results, so the registers are loaded afresh; DS
       must move from sub to cwd as well. */
    r.h.ah = 0x47;
    r.h.dl = 0;
    s.ds = FP_SEG(cwd);
    r.x.si = FP_OFF(cwd);
    int86x(0x21, &r, &r, &s);
    return count * 10 + getdisk() + (strcmp(name, "A.DAT") == 0 ? 100 : 0);
}

int c_far_pointer_family(void) {
    unsigned char far* video = MK_FP(0xB800, 0);
    char local[4] = "abc";
    char* back = MK_FP(FP_SEG(local), FP_OFF(local));

    video[0] = 'Z';
    video[1] = 0x4E;
    return back == local && FP_SEG(video) == 0xB800 && FP_OFF(video) == 0;
}

int c_mouse_family(int* running) {
    *running = mouse_start();
    return getch_or_click();
}
