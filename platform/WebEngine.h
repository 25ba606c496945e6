// How the embedded web view (the map of the location dialog) runs on this
// platform. The web engine starts its own processes and draws with the GPU
// by default; the program draws it in software, so that it shows under a
// virtual display and on stations without 3D drivers, and, when the program
// runs as the superuser (as on a test machine), without the engine's
// sandbox, which refuses that user. Call prepareWebEngine() once, before the
// QApplication is made.
#pragma once

namespace platform {

void prepareWebEngine();

} // namespace platform
