// What a button type of a ".gui" file says about the buttons, check boxes and 3D buttons made from it.
#pragma once

#include <string>

#include "core/Matrix.h"
#include "core/Mouse.h"

struct SButtonDefinition
{
	// The type's name, which messages about its missing art and sounds name.
	std::string name;
	SPoint position;
	SPoint size;
	// "spriteType" or "quadTextureSprite".
	std::string spriteType;
	// Localised already.
	std::string buttonText;
	std::string buttonFont;
	// 0 left, 1 right, 2 centre.
	int format = 0;
	SPoint borderSize;
	// ParseOrientation's number.
	int orientation = 0;
	// The sprite orientation code 0 to 3.
	float rotation = 0.0f;
	float scale = 1.0f;
	std::string shortcut;
	// The tooltip box type; empty or "NOTOOLTIP" for none.
	std::string tooltip;
	// Localised already.
	std::string tooltipText;
	std::string delayedTooltipText;
	std::string overSound;
	std::string downSound;
	std::string upSound;
	std::string clickSound;
	// The 3D button's mesh type, its texture and its place in the scene.
	std::string buttonMesh;
	std::string textureFile;
	SVector3 position3D;
};
