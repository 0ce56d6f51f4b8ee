// One idea group on the policies tab: its picture and name, the adopted ideas as pictures, the next one as a
// button that asks before it buys, the rest as disabled buttons, and a strip that counts the adopted ones.
#pragma once

#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CIdea;
class CIdeaGroup;
class CViewContext;

class CIdeaGroupEntry : public CWindowHandle
{
public:
	explicit CIdeaGroupEntry(CViewContext& context);
	~CIdeaGroupEntry() override;

	// The group's picture and name, its idea buttons connected and the window's slots beyond its ideas hidden;
	// then Update.
	void SetGroup(const CIdeaGroup& group);
	const CIdeaGroup* GetGroup() const { return m_Group; }
	// Adopted ideas show their picture; the first other one takes clicks while the points pay for it.
	void Update();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;
	// A click on an idea's button: the confirmation joins the popups.
	void OnIdeaClicked(CGuiObject* element);
	// The idea of the group whose button or picture the element is; null for any other element.
	const CIdea* FindIdeaOf(const CGuiObject& element) const;

private:
	std::string GetIdeaTooltip(const CIdea& idea) const;
	std::string GetGroupDescription() const;

	CViewContext& m_Context;
	const CIdeaGroup* m_Group = nullptr;
	CGuiMemberCallback<CIdeaGroupEntry> m_IdeaCallback;
};
