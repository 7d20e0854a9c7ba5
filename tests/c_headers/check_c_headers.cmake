# The C interface's headers compile on their own and together, as C99, C11 and C17 under GCC
# and clang with every warning an error, and as C++ under both compilers' C++ front ends.
#   cmake -DSOURCE_DIR=tree -DWORK_DIR=scratch -P check_c_headers.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(headers b800/c.h b800/c/dos.h b800/c/conio.h b800/c/bios.h)
set(units)
foreach(header IN LISTS headers)
  string(MAKE_C_IDENTIFIER ${header} name)
  file(WRITE ${WORK_DIR}/${name}.c "#include <${header}>\n")
  list(APPEND units ${WORK_DIR}/${name}.c)
endforeach()
# All of them in one unit, with a program that uses what each declares.
file(WRITE ${WORK_DIR}/all.c "#include <b800/c/bios.h>
#include <b800/c/conio.h>
#include <b800/c/dos.h>
#include <b800/c.h>
#include <b800/c.h>

static int item(void) { return 1; }

int main(void)
{
    union REGS r;
    struct SREGS s;
    struct ffblk block;
    vmenu_structure menu[] = {{\"-AA\", item, 1, 1, NULL}, {\"\", NULL, 0, 0, NULL}};
    unsigned char far *video = MK_FP(0xB800, 0);

    init_qwrite();
    segread(&s);
    r.h.ah = 0x0F;
    int86x(0x10, &r, &r, &s);
    video[0] = (unsigned char)menu[0].main[0];
    return findfirst(\"*.*\", &block, FA_DIREC) + kbhit() + bioskey(1) + (int)FP_SEG(video) +
           v_menu(menu, 1, 1) + scr.rows + w[0].x + color.c_title + mn.c_border;
}
")
list(APPEND units ${WORK_DIR}/all.c)
# The runtime's own names, with b800/c first on the include path as a port keeps its lines.
file(WRITE ${WORK_DIR}/old_names.c "#include <bios.h>
#include <conio.h>
#include <dos.h>

int main(void)
{
    union REGS r;

    r.h.ah = 0x01;
    int86(0x16, &r, &r);
    delay(1);
    return getch() + bioskey(2) + r.x.ax;
}
")
list(APPEND units ${WORK_DIR}/old_names.c)

set(failures)
foreach(compiler gcc clang)
  foreach(standard c99 c11 c17)
    foreach(unit IN LISTS units)
      execute_process(COMMAND ${compiler} -std=${standard} -Wall -Wextra -Wpedantic -Werror
                              -fsyntax-only -I${SOURCE_DIR}/b800/c -I${SOURCE_DIR} ${unit}
                      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
      if(NOT rc EQUAL 0)
        list(APPEND failures "${compiler} -std=${standard} ${unit}:\n${out}")
      endif()
    endforeach()
  endforeach()
  # As C++: each header alone, the C++ records and routines beside the C ones.
  if(compiler STREQUAL "gcc")
    set(cxx g++)
  else()
    set(cxx clang++)
  endif()
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER ${header} name)
    execute_process(COMMAND ${cxx} -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only
                            -x c++ -I${SOURCE_DIR} ${WORK_DIR}/${name}.c
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      list(APPEND failures "${cxx} -std=c++20 ${header}:\n${out}")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
