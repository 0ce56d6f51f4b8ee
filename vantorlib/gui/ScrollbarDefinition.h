// What a scrollbar type of a ".gui" file says about the scrollbars made from it.
#pragma once

#include <cstdint>
#include <string>

#include "gui/ButtonDefinition.h"

// A mark on the track where a range limit lies: the sprite (none when empty) and its offset from that place.
struct SScrollbarLimitIcon
{
	std::string spriteType;
	SPoint offset;
};

struct SScrollbarDefinition
{
	std::string name;
	// The end buttons: in a row left and right, in a column the right one at the top.
	SButtonDefinition leftButton;
	SButtonDefinition rightButton;
	std::string sliderSprite;
	std::string trackSprite;
	SPoint position;
	SPoint size;
	SPoint borderSize;
	float minValue = 0.0f;
	float maxValue = 0.0f;
	float stepSize = 0.0f;
	float startValue = 0.0f;
	// Non-zero lays the scrollbar out in a row.
	int horizontal = 0;
	// A double or right click on the slider locks and unlocks it.
	bool lockable = false;
	// The slider and the track follow the mouse.
	bool drag = true;
	// Fixed point (1000 is 1.0).
	int32_t rangeLimitMin = 0;
	int32_t rangeLimitMax = 0;
	bool useRangeLimit = false;
	SScrollbarLimitIcon rangeLimitMinIcon;
	SScrollbarLimitIcon rangeLimitMaxIcon;
};
