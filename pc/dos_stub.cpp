#include "pc/dos.h"
namespace b800::pc {
void reset_dos() {}
} // namespace b800::pc
