// The browser's GL is WebGL 2, which is GL ES 3.0: its functions are linked directly, with no
// loader, so the renderer's include of the desktop loader maps to the ES 3.0 header here, and
// the loader's two questions have fixed answers.
#pragma once
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
