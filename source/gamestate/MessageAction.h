// What a message offers to do when the player asks from its popup or its log line (show its place, select its
// unit); the result tells a popup to stay open (true) or to close (false). Empty for a message without one.
#pragma once

#include <functional>

class CMessageValue;

using CMessageAction = std::function<bool(const CMessageValue&)>;
