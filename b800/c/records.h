/* The toolkit's records and their limits as C declares them: the same fields, types and order
 * as the C++ records in b800/screen, b800/input and b800/dialog, so that a C program's scr, w,
 * color and mn are the very objects the toolkit uses. The library checks that both agree,
 * field by field (b800/c/record_layout.cpp).
 *
 * This file declares nothing but the records and their limits, so that the check can include
 * it inside a namespace of its own; <b800/c.h> is the header to include. */
#ifndef B800_C_RECORDS_H
#define B800_C_RECORDS_H

#include <stdint.h>

/* The sizes of the buffers the routines fill and the limits of the records, as the C++ side
 * has them: xdir's path, a listing entry of dir, a form field's text, a help page. */
enum {
    xdir_path_size = 256,
    dir_entry_size = 20,
    field_max_length = 126,
    help_max_links = 80,
    help_max_lines = 80,
    help_max_history = 100
};

struct screen_structure {
    unsigned char* buffer; /* cell array that all direct output goes to */
    int16_t rows;
    int16_t columns; /* cells per row: the stride of buffer */
    int16_t top;     /* active region, absolute 1-based, inclusive */
    int16_t bottom;
    int16_t left;
    int16_t right;
    int16_t mode;          /* BIOS video mode */
    int16_t page;          /* display page for the cursor services */
    int16_t snow;          /* 1: copies into the buffer blank the display during retrace */
    unsigned char current; /* attribute of everything written */
    unsigned char inverse; /* preset for highlighted items */
    unsigned char normal;  /* preset for ordinary items */
    int16_t bold_caps;     /* 1: capitals A-Z are written with current | 08h */
    int16_t active;        /* handle of the active window */
    int16_t ptr;           /* index in list of the top window */
    int16_t list[16];      /* stacking order list[0..ptr], then the free handles */
    int16_t update;        /* 1: cursor routines program the hardware cursor */
};

struct window_structure {
    int16_t frame; /* 1: a frame one cell wide around the interior */
    int16_t x;     /* recorded cursor, relative to the interior */
    int16_t y;
    unsigned char attribute; /* fill attribute of cleared and scrolled cells */
    int16_t start;           /* cursor shape */
    int16_t end;
    int16_t top; /* interior, absolute 1-based */
    int16_t bottom;
    int16_t left;
    int16_t right;
    unsigned char* buffer; /* save buffer while covered: outer rectangle's cells */
};

struct window_color {
    unsigned char c_title;
    unsigned char c_border;
    unsigned char c_normal_text;
    unsigned char c_highlighted;
};

struct menu_color {
    unsigned char c_border;
    unsigned char c_normal_text;
    unsigned char c_first_letter;
    unsigned char c_selection_bar;
    unsigned char c_disabled;
};

/* One field of a form; a form is an array of these ended by a record whose prompt is null. */
struct field_structure {
    const char* prompt; /* label printed before the field; null ends the form */
    char* string;       /* initial text or null; after field_make, a buffer of max + 1 bytes */
    const char* info;   /* shown on the info line while the field is edited; or null */
    int16_t cursor_loc; /* 1-based cursor column in the text, kept between visits */
    int16_t max;        /* maximum text length */
    int16_t x;          /* the prompt starts at interior column x + 1 */
    int16_t y;          /* interior row, from 1 */
};

/* One entry of a menu tree: depth as a run of '-', the hot key, then the text ("-FFile"). */
struct vmenu_structure {
    const char* main; /* "" ends the array */
    int (*fun)(void); /* NOLINT(modernize-redundant-void-arg): C; null: opens the sub-menu */
    int id;           /* the program's own identifier */
    int enable;       /* 0 disabled (or separator), 1 enabled with hot key, other: no hot key */
    const char* info; /* shown on the info line while selected; or null */
};

struct button_structure {
    int16_t x; /* column of the label's first character, relative to the window */
    int16_t y;
    const char* label;
};

/* The help browser's state; every text is a heap copy owned by the browser. */
struct helppage {
    char* label[help_max_links];       /* link texts of the loaded page */
    char* page_buffer[help_max_lines]; /* its text lines */
    char* stack[help_max_history];     /* labels visited, first page at the bottom */
    int16_t nstack;
    int16_t nline;
    int16_t nlabel;
};

#endif
