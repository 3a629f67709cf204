#include "platform/EmbeddedData.h"

namespace platform {

// No data file is built in yet; the generated table of data files replaces this lookup.
std::string embeddedDataFile(const std::string&) { return {}; }

}  // namespace platform
