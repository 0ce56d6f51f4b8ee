/*
 * Lays one idea group out over the numbered button and icon slots of a window and keeps them in
 * step with the ideas the player's country has. SetGroup does the work that is needed once per
 * group and ends with Update, which can then be called alone whenever ideas or points change.
 * Clicks and tooltips both go through FindIdeaOf, which turns a window element back into an idea.
 * Buying is left to the confirmation popup.
 */
#include "panels/IdeaGroupEntry.h"

#include "core/FixedPoint.h"
#include "country/Country.h"
#include "country/Idea.h"
#include "country/IdeaGroup.h"
#include "dialogs/ViewContext.h"
#include "graphics/Graphics.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "panels/IdeaConfirmDialog.h"
#include "panels/ViewHelpers.h"
#include "rules/Localise.h"

#include <memory>

namespace
{
	const char IDEA_COLOUR_YELLOW[] = "\xA7Y";
	const char IDEA_COLOUR_GREEN[] = "\xA7G";
	const char IDEA_COLOUR_END[] = "\xA7!";

	// Slots are numbered from 1 in the window and from 0 in the group: position 0 with
	// "idea_button_" gives "idea_button_1".
	std::string IdeaSlotName(const char* prefix, std::size_t position)
	{
		return prefix + std::to_string(position + 1);
	}

}

// One callback serves the buttons of all slots; the handler is given the clicked element and finds
// the idea from it.
CIdeaGroupEntry::CIdeaGroupEntry(CViewContext& context)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "single_idea_window")
	, m_Context(context)
	, m_IdeaCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CIdeaGroupEntry::OnIdeaClicked)
{
}

CIdeaGroupEntry::~CIdeaGroupEntry() = default;

void CIdeaGroupEntry::SetGroup(const CIdeaGroup& group)
{
	m_Group = &group;
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	const std::string picture = "GFX_idea_" + group.GetName();
	// Without a sprite of that name the icons keep the picture they already have.
	const bool hasPicture = m_Context.GetGui().GetGraphics().GetSpriteType(picture) != nullptr;
	if (CGuiObject* icon = FindElement(*window, "idea_icon"); icon != nullptr && hasPicture)
	{
		SetElementPicture(icon, picture);
		icon->Show();
	}
	SetElementText(FindElement(*window, "name"), group.GetLocalisedName());
	for (std::size_t i = 0; i < group.GetIdeas().size(); ++i)
	{
		if (auto* button = dynamic_cast<CGuiControl*>(FindElement(*window, IdeaSlotName("idea_button_", i))))
			button->Connect(&m_IdeaCallback);
		if (CGuiObject* slot = FindElement(*window, IdeaSlotName("idea_icon_", i)); slot != nullptr && hasPicture)
			SetElementPicture(slot, picture);
	}
	// The window may have more slots than the group has ideas, so the loop runs until a button
	// name is not found. With 5 ideas and 7 buttons it hides slots 6 and 7 and stops at
	// "idea_button_8".
	for (std::size_t i = group.GetIdeas().size(); FindElement(*window, IdeaSlotName("idea_button_", i)) != nullptr; ++i)
	{
		ShowOrHoldHidden(FindElement(*window, IdeaSlotName("idea_button_", i)), false);
		ShowOrHoldHidden(FindElement(*window, IdeaSlotName("idea_icon_", i)), false);
	}
	Update();
}

void CIdeaGroupEntry::Update()
{
	const CCountry* country = m_Context.GetPlayerTag().GetCountry();
	CFixedWindow* window = GetWindow();
	if (m_Group == nullptr || country == nullptr || window == nullptr)
		return;
	// Asked once for the whole group, as every idea costs the same.
	const bool affordable = CIdeaConfirmDialog::CanAffordIdea(m_Context);
	// Tells whether the idea before the current one is adopted; it starts true because the first
	// has none before it. With ideas 1 and 2 of 5 adopted, button 3 is enabled if the points
	// suffice, and 4 and 5 are disabled.
	bool mayBuy = true;
	int lastAdopted = 0;
	const auto& ideas = m_Group->GetIdeas();
	for (std::size_t i = 0; i < ideas.size(); ++i)
	{
		CGuiObject* button = FindElement(*window, IdeaSlotName("idea_button_", i));
		// A skipped slot leaves mayBuy alone, so the next idea depends on the last one that was
		// not skipped.
		if (button == nullptr || ideas[i] == nullptr || !ideas[i]->IsReal())
			continue;
		const bool adopted = country->HasIdea(*ideas[i]);
		ShowOrHoldHidden(FindElement(*window, IdeaSlotName("idea_icon_", i)), adopted);
		ShowOrHoldHidden(button, !adopted);
		if (adopted)
			lastAdopted = static_cast<int>(i) + 1;
		else
			SetButtonEnabled(button, mayBuy && affordable);
		mayBuy = adopted;
	}
	// Frame 1 stands for no adopted idea, so two adopted ones in slots 1 and 2 give frame 3.
	if (auto* strip = dynamic_cast<CIcon*>(FindElement(*window, "idea_progress_strip")))
		strip->SetFrame(lastAdopted + 1);
}

const CIdea* CIdeaGroupEntry::FindIdeaOf(const CGuiObject& element) const
{
	if (m_Group == nullptr || GetWindow() == nullptr)
		return nullptr;
	const auto& ideas = m_Group->GetIdeas();
	// Both prefixes are tried, because an adopted idea shows its icon and any other its button.
	for (std::size_t i = 0; i < ideas.size(); ++i)
		for (const char* prefix : {"idea_button_", "idea_icon_"})
			if (FindElement(*GetWindow(), IdeaSlotName(prefix, i)) == &element)
				return ideas[i] != nullptr && ideas[i]->IsReal() ? ideas[i] : nullptr;
	return nullptr;
}

void CIdeaGroupEntry::OnIdeaClicked(CGuiObject* element)
{
	const CIdea* idea = element != nullptr ? FindIdeaOf(*element) : nullptr;
	if (idea != nullptr)
		m_Context.AddPopup(std::make_unique<CIdeaConfirmDialog>(m_Context, *idea));
}

// An adopted idea ends with the note that the country has it; the missing predecessor, the cost
// and the lack of points are listed just for the others.
std::string CIdeaGroupEntry::GetIdeaTooltip(const CIdea& idea) const
{
	const CCountry* country = m_Context.GetPlayerTag().GetCountry();
	std::string text = std::string(IDEA_COLOUR_YELLOW) + idea.GetLocalisedName() + IDEA_COLOUR_END + "\n" +
		idea.GetDescriptionText() + "\n" + idea.GetTooltip() + "\n\n";
	if (country == nullptr)
		return text;
	if (country->HasIdea(idea))
		return text + Localise("HAVE_IDEA") + "\n";
	const CIdea* previous = idea.GetPrecedingIdea();
	if (previous != nullptr && previous->IsReal() && !country->HasIdea(*previous))
		text += Localise1("NEED_PREVIOUS_IDEA", "PREV", previous->GetLocalisedName()) + "\n";
	text += Localise1("IDEA_COST", "POINTS", std::to_string(CIdeaConfirmDialog::IDEA_COST)) + "\n";
	if (!CIdeaConfirmDialog::CanAffordIdea(m_Context))
		text += Localise("CANNOT_AFFORD_IDEA") + "\n";
	return text;
}

std::string CIdeaGroupEntry::GetGroupDescription() const
{
	// Without a country the ideas are all listed in yellow, as not adopted. The group itself must
	// be set, which GetTooltip tests before it calls this.
	const CCountry* country = m_Context.GetPlayerTag().GetCountry();
	std::string text;
	for (const CIdea* idea : m_Group->GetIdeas())
	{
		if (idea == nullptr)
			continue;
		const bool adopted = country != nullptr && country->HasIdea(*idea);
		text += std::string(adopted ? IDEA_COLOUR_GREEN : IDEA_COLOUR_YELLOW) + idea->GetLocalisedName() + IDEA_COLOUR_END + "\n" +
			idea->GetTooltip() + "\n\n";
	}
	return text;
}

CTooltipInfo CIdeaGroupEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	if (m_Group == nullptr)
		return info;
	// Anything that is not an idea's button or icon falls through to the group's name and
	// description.
	if (const CIdea* idea = FindIdeaOf(element))
	{
		info.text = GetIdeaTooltip(*idea);
		return info;
	}
	info.text = m_Group->GetLocalisedName();
	info.description = GetGroupDescription();
	return info;
}
