/*
 * Turns an anchor name into its enum number and that number into an offset; an unknown name or
 * number ends at the upper left corner.
 */
#include "gui/GuiOrientation.h"

#include <array>

int ParseOrientation(const std::string& name)
{
	// The index found is returned as the enum value, so the order must match EGuiOrientation.
	static const std::array<const char*, 7> names = {
		"UPPER_LEFT", "UPPER_RIGHT", "LOWER_LEFT", "LOWER_RIGHT", "CENTER", "CENTER_UP", "CENTER_DOWN"};
	for (size_t index = 0; index < names.size(); ++index)
		if (name == names[index])
			return static_cast<int>(index);
	return ORIENTATION_UPPER_LEFT;
}

SPoint OrientationOffset(int orientation, SPoint area)
{
	switch (orientation)
	{
	case ORIENTATION_UPPER_RIGHT:
		return {area.x, 0};
	case ORIENTATION_LOWER_LEFT:
		return {0, area.y};
	case ORIENTATION_LOWER_RIGHT:
		return {area.x, area.y};
	case ORIENTATION_CENTER:
		// An area of 801 by 600 gives 400 and 300.
		return {area.x / 2, area.y / 2};
	case ORIENTATION_CENTER_UP:
		return {area.x / 2, 0};
	case ORIENTATION_CENTER_DOWN:
		return {area.x / 2, area.y};
	default:
		return {0, 0};
	}
}
