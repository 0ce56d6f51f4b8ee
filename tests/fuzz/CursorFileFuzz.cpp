// Fuzz target for the cursor files (.cur and .ani): whatever the bytes, reading ends without a crash,
// and a cursor that reads has pictures of the size it claims.

#include "platform/CursorFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	CCursorFile cursor;
	if (!cursor.Read(std::vector<uint8_t>(data, data + size)))
		return 0;
	for (const SCursorImage& frame : cursor.GetFrames())
	{
		if (frame.width <= 0 || frame.height <= 0 ||
			frame.pixels.size() != static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height))
			std::abort();
	}
	for (const SCursorStep& step : cursor.GetSteps())
	{
		if (step.frame < 0 || static_cast<size_t>(step.frame) >= cursor.GetFrames().size())
			std::abort();
	}
	return 0;
}
