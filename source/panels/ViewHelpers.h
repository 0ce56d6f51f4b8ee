// Small steps every in-game view takes: finding an element of any kind, enabling buttons and showing elements
// only when they change, pictures by sprite name, the element's own tooltip as a fallback, and object look-ups.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/Mouse.h"

#include "core/TooltipInfo.h"
#include "dialogs/ElementLookup.h"
#include "gui/DeclaredControls.h"
#include "script/ObjectRef.h"

class CCheckBox;
class CFixedWindow;
class CGraphics;
class CGuiObject;
class CIcon;

// Enables or disables a control, touching it only when its state differs.
void SetButtonEnabled(CGuiObject* button, bool enabled);
// Checks or unchecks the box without telling its listeners, touching it only when its state differs; nothing for
// null.
void SetCheckedQuietly(CCheckBox* box, bool checked);
// Shows or hides the element; nothing for null.
void ShowOrHideElement(CGuiObject* element, bool shown);
// Shows the control and lets it show with its window again, or hides it so that showing the window leaves it
// hidden; nothing for an element that is no control.
void ShowOrHoldHidden(CGuiObject* element, bool shown);
// Shows or hides the window's element of that name; nothing when there is none.
void ShowChild(const CFixedWindow& window, const std::string& name, bool shown);
// The element's picture becomes the sprite of that name.
void SetElementPicture(CGuiObject* element, const std::string& spriteName);
// Places icons of the type from the start by the step along x, each shown and added to the window under the
// prefix and its number from 0; none when the type is missing.
std::vector<CIcon*> LayoutModifierIcons(CFixedWindow& window, const std::string& iconType, const std::string& prefix,
	int count, SPoint start, int step);
// A record with both texts empty takes the element type's own tooltip and delayed tooltip.
CTooltipInfo WithOwnTooltip(CTooltipInfo info, const CGuiObject& element);
// Both texts without leading and trailing white space.
CTooltipInfo Trimmed(CTooltipInfo info);
// A picture name from data or a save that stays inside its folder: one plain file name, not empty, no "..", no
// folder separator, no drive or absolute path.
bool IsPlainPictureName(const std::string& name);
// The control draws the picture file through the sprite type of that name, shown or hidden as before; false, with
// nothing changed, for an element that is no control or a sprite type that is missing.
bool SetTexturePicture(CGuiObject* element, const std::string& file, const std::string& spriteType, CGraphics& graphics);

template <class T>
void ReversePointerVector(std::vector<T*>& objects)
{
	std::reverse(objects.begin(), objects.end());
}

// The object the reference names now, when it is of that class; null otherwise.
template <class T>
T* ResolveRef(const CObjectRef& reference)
{
	return dynamic_cast<T*>(reference.Resolve());
}
