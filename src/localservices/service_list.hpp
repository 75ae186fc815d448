#pragma once

#include <memory>

#include "localservices/local_services.hpp"

namespace localservices {

/// Every local service, by its host name. None touches a file before its first request.
SortedStringMap<std::shared_ptr<Service>> CreateServices(const Folders& folders);

}  // namespace localservices
