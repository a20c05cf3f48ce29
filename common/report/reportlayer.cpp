// The report layer (being written).
namespace lumora::report {}
