// This computer's name and IPv4 address as the network nodes announce them; each is looked up once.
#pragma once

#include <string>

// The host name, at most 255 characters; empty when it cannot be had.
std::string GetOwnHostName();
// The dotted text of the first IPv4 address of a network interface that is not the loopback;
// empty when there is none.
std::string GetOwnAddressText();
