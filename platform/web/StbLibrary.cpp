// The stb functions the renderer calls (glyphs, screenshots). The desktop
// links Debian's libstb for them; the browser build compiles them here.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
