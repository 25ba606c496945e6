// Placeholder translation unit until the library's entry points are built.
namespace rozorove_detail {
const char *build_version() { return "3.1.70"; }
}
