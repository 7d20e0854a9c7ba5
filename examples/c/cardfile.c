/* CARDFILE - a card index in the style of the PC era, ported to b800 by changing its include
 * lines and its link line only. It paints its title screen straight into the colour text
 * memory, turns a marker there until a key is pressed, hides and places the cursor through
 * the BIOS, runs a menu, edits a card in a form and shows its messages from the message file
 * cardfile.msg.
 */
#include <stdio.h>
#include <string.h>

#include <b800/c.h>
#include <b800/c/conio.h>
#include <b800/c/dos.h>

#define MSGFILE "cardfile.msg"
#define MAXCARDS 20
#define NAMELEN 30
#define PHONELEN 15

struct card {
    char name[NAMELEN + 1];
    char phone[PHONELEN + 1];
};

/* The program's state, global as it was */
struct card cards[MAXCARDS];
int ncards = 0;
unsigned char far *video;

int edit_card(void);
int list_cards(void);
int about(void);
int quit(void);

vmenu_structure menu[] = {
    {"-NNew card", edit_card, 1, 1, "Type a name and a number into a new card"},
    {"-LList cards", list_cards, 2, 1, "Show the cards typed so far"},
    {"-AAbout", about, 3, 1, "What this program is"},
    {"-QQuit", quit, 4, 1, "Leave the card index"},
    {"", NULL, 0, 0, NULL}};

/* The cursor through the BIOS: shape (INT 10h function 01h) and place (function 02h) */
void bios_cursor(int start, int end)
{
    union REGS r;

    r.h.ah = 0x01;
    r.h.ch = (unsigned char)start;
    r.h.cl = (unsigned char)end;
    int86(0x10, &r, &r);
}

void bios_goto(int col, int row)
{
    union REGS r;

    r.h.ah = 0x02;
    r.h.bh = 0;
    r.h.dl = (unsigned char)(col - 1);
    r.h.dh = (unsigned char)(row - 1);
    int86(0x10, &r, &r);
}

/* Straight into the text memory: character, then attribute */
void poke_text(int col, int row, const char *s, unsigned char attr)
{
    unsigned char far *p = video + ((row - 1) * 80 + (col - 1)) * 2;

    while (*s) {
        *p++ = (unsigned char)*s++;
        *p++ = attr;
    }
}

void title_screen(void)
{
    int i;

    for (i = 0; i < 80 * 25; i++) {
        video[i * 2] = 0xB1;
        video[i * 2 + 1] = 0x13;
    }
    poke_text(30, 2, " C A R D F I L E ", 0x4F);
    poke_text(2, 25, " Alt-letter or arrows and Enter: choose   Esc: leave ", 0x70);
}

/* The status row belongs to the full screen, window 0, which a menu or a form may cover:
 * written through the window manager it is kept when they close. */
void status(const char *s)
{
    char line[81];
    unsigned char attr = scr.current;

    sprintf(line, " %-78s", s);
    scr.current = 0x1E;
    win_print(0, 1, 24, line);
    scr.current = attr;
}

/* The title stays until a key is pressed, turning its marker meanwhile */
void wait_title(void)
{
    static const char turns[] = "|/-\\";
    unsigned char far *marker = video + ((12 - 1) * 80 + (52 - 1)) * 2;
    int i = 0;

    poke_text(30, 12, " Press a key to begin   ", 0x1F);
    while (!kbhit()) {
        *marker = (unsigned char)turns[i++ % 4];
        delay(100);
    }
    if (getch() == 0)
        getch(); /* an extended key's scan code */
    title_screen();
}

int edit_card(void)
{
    field_structure form[] = {{"Name :", NULL, "The person's name", 1, NAMELEN, 2, 2},
                              {"Phone:", NULL, "The telephone number", 1, PHONELEN, 2, 4},
                              {NULL, NULL, NULL, 0, 0, 0, 0}};
    char line[80];

    if (ncards == MAXCARDS) {
        messageboxfile(MSGFILE, single_frame, 2, button_ok);
        return 0;
    }
    field_make(form);
    field_input(form, 20, 8, 0x1F, 0x70, "New card");
    strcpy(cards[ncards].name, form[0].string);
    strcpy(cards[ncards].phone, form[1].string);
    field_delete(form);
    sprintf(line, "Card %d: %s, %s", ncards + 1, cards[ncards].name, cards[ncards].phone);
    ncards++;
    status(line);
    return 0;
}

int list_cards(void)
{
    const char *names[MAXCARDS + 1];
    int handle, i, choice;
    char line[80];

    if (ncards == 0) {
        messageboxfile(MSGFILE, single_frame, 3, button_ok);
        return 0;
    }
    for (i = 0; i < ncards; i++)
        names[i] = cards[i].name;
    names[ncards] = NULL;
    handle = win_make(45, 6, 32, 10, single_frame, "Cards", 0x1F, 0x17);
    scr.normal = 0x17;
    scr.inverse = 0x71;
    choice = list_selection(names);
    win_delete(handle);
    if (choice >= 0) {
        sprintf(line, "%s: %s", cards[choice].name, cards[choice].phone);
        status(line);
    }
    return 0;
}

int about(void)
{
    messageboxfile(MSGFILE, double_frame, 1, button_ok);
    return 0;
}

int quit(void)
{
    return 1;
}

int main(void)
{
    char line[40];

    init_qwrite();
    video = MK_FP(0xB800, 0);
    title_screen();
    bios_cursor(0x20, 0x00); /* hidden */
    wait_title();
    mn.c_border = 0x1F;
    mn.c_normal_text = 0x17;
    mn.c_first_letter = 0x1E;
    mn.c_selection_bar = 0x71;
    mn.c_disabled = 0x18;
    status("Ready");
    while (v_menu(menu, 4, 5) == 0) {
        if (messageboxfile(MSGFILE, single_frame, 4, button_yes | button_no) == button_yes)
            break;
    }
    cls();
    bios_cursor(6, 7);
    bios_goto(1, 1);
    sprintf(line, "Cards typed: %d", ncards);
    cputs(line);
    return 0;
}
