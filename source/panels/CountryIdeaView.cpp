/*
 * Shows the player's idea groups in two list boxes together with the country's idea points. Update
 * drives everything: it rebuilds the rows through RebuildGroups when the player's tag differs from
 * the listed one or no row exists, then writes the points and updates each row. Tooltips are
 * passed on to the row that contains the element, and only the points text is answered by the view
 * itself.
 */
#include "panels/CountryIdeaView.h"

#include "core/FixedPoint.h"
#include "country/Country.h"
#include "country/IdeaDatabase.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/ListBox.h"
#include "panels/IdeaGroupEntry.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"

namespace
{
	const char* const IDEA_LIST_NAMES[] = {"idea_listbox", "idea_listbox_2"};
}

CCountryIdeaView::CCountryIdeaView(CViewContext& context)
	: CView(context, "countryideaview")
{
	BindControls();
}

CCountryIdeaView::~CCountryIdeaView() = default;

// The index goes straight into IDEA_LIST_NAMES, so it must be 0 or 1. A missing window or list box
// gives null.
CListBox* CCountryIdeaView::GetList(int index) const
{
	return GetWindow() != nullptr ? dynamic_cast<CListBox*>(FindElement(*GetWindow(), IDEA_LIST_NAMES[index])) : nullptr;
}

std::vector<CIdeaGroupEntry*> CCountryIdeaView::GetEntries() const
{
	std::vector<CIdeaGroupEntry*> entries;
	for (int list = 0; list < 2; ++list)
		if (CListBox* listBox = GetList(list))
			for (CWindowHandle* row : listBox->GetRows())
				if (auto* entry = dynamic_cast<CIdeaGroupEntry*>(row))
					entries.push_back(entry);
	return entries;
}

// Empties both lists, which makes the next Update build them again whatever tag was listed.
void CCountryIdeaView::BindControls()
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	for (int list = 0; list < 2; ++list)
		if (CListBox* listBox = GetList(list))
			listBox->DeleteAllItems();
	window->Hide();
	window->SetScope("country_view");
}

// Remembers the tag first, so that Update does not rebuild on every frame for the same country.
void CCountryIdeaView::RebuildGroups(const CCountryTag& tag)
{
	m_ListedTag = tag;
	CListBox* lists[] = {GetList(0), GetList(1)};
	for (CListBox* list : lists)
		if (list != nullptr)
			list->DeleteAllItems();
	int made = 0;
	for (const CIdeaGroup* group : IdeaDatabase::GetInstance()->GetIdeaGroups())
	{
		if (group == nullptr || !group->IsReal() || group->GetIdeaCount() == 0 || !group->IsAllowed(tag))
			continue;
		// Only groups that pass the filter count towards the alternation: five of them put 1, 3
		// and 5 in the first list and 2 and 4 in the second. The count also advances when a list
		// box is missing, so the other list keeps its share.
		CListBox* list = lists[made % 2];
		++made;
		if (list == nullptr)
			continue;
		auto* entry = new CIdeaGroupEntry(GetContext());
		list->AddItem(entry, true);
		entry->SetGroup(*group);
	}
	if (GetWindow() != nullptr)
		GetWindow()->SetScope("country_view");
}

void CCountryIdeaView::Update()
{
	const CCountryTag& player = GetContext().GetPlayerTag();
	const CCountry* country = player.GetCountry();
	if (country == nullptr || GetWindow() == nullptr)
		return;
	const bool listsEmpty = GetEntries().empty();
	if (player.GetIndex() != m_ListedTag.GetIndex() || listsEmpty)
		RebuildGroups(player);
	SetElementText(FindElement(*GetWindow(), "current_points"), FixedPointToDisplayString(country->GetIdeaPoints(), 0));
	// The rows are fetched again because RebuildGroups may have deleted those seen above.
	for (CIdeaGroupEntry* entry : GetEntries())
		entry->Update();
}

CTooltipInfo CCountryIdeaView::GetTooltip(const CGuiObject& element)
{
	// Rows come first, so an element inside a group is answered by its own entry.
	for (CIdeaGroupEntry* entry : GetEntries())
		if (entry->Contains(&element))
			return entry->GetTooltip(element);
	CTooltipInfo info;
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	if (country == nullptr || element.GetTypeName() != "current_points")
		return info;
	const CModifier& modifier = country->GetModifier();
	info.text = Localise1("IDEA_POINTS_IRO", "VAL", FixedPointToDisplayString(modifier.GetValue(MODIFIER_IDEA_POINTS), 0));
	info.description = modifier.GetKeyBreakdownText(MODIFIER_IDEA_POINTS, CFixedPoint(1), 2, -1, true);
	return info;
}
