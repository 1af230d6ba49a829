#pragma once

#include <string>

#include "testbed/tunnel_core/core_config.h"

namespace nimbrel {

// Gives the interface its address (the kernel adds the prefix's route once
// the link is up) and raises the link, over rtnetlink.
bool AddAddress(unsigned interfaceIndex, const Ipv4Prefix& prefix, std::string& error);
bool SetLinkUp(unsigned interfaceIndex, std::string& error);

}  // namespace nimbrel
