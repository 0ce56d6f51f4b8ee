// What the in-game state keeps in its popup list: dialogs and popups that say each frame whether they are still
// wanted, and may answer the tooltip of an element of their windows.
#pragma once

#include "core/TooltipInfo.h"

class CGuiObject;

class CGuiHandler
{
public:
	virtual ~CGuiHandler() = default;

	// The handler's step of a frame: what changes with time or with the game changes here. The list runs it once a
	// frame, just before it asks IsActive.
	virtual void AdvanceFrame() {}
	// False once the handler is done; the list then deletes it. Asking changes nothing.
	virtual bool IsActive() const = 0;
	// True only for the message icons of the message handler.
	virtual bool IsMessageIcon() const { return false; }
	virtual bool HasTooltip(const CGuiObject& element) const
	{
		(void)element;
		return false;
	}
	virtual CTooltipInfo GetTooltip(const CGuiObject& element) const
	{
		(void)element;
		return {};
	}
};
