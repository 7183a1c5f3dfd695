// Stands in for the library's sources while it has none.
namespace k417_empty {}
