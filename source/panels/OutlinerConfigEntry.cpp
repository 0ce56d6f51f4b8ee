/*
 * Links a check box to one category: the constructor sets the box from the given state, and later
 * clicks run OnChecked or OnUnchecked, which change the outliner and the setting together so that
 * they agree.
 */
#include "panels/OutlinerConfigEntry.h"

#include "dialogs/ViewContext.h"
#include "gui/CheckBox.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "panels/Outliner.h"
#include "panels/OutlinerEntry.h"
#include "rules/Settings.h"

#include <algorithm>

COutlinerConfigEntry::COutlinerConfigEntry(CViewContext& context, COutliner& outliner, int category, bool checked)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "outliner_configuration_entry")
	, m_Outliner(outliner)
	, m_Category(category)
	, m_Callback(this, &COutlinerConfigEntry::OnChecked, nullptr, nullptr, &COutlinerConfigEntry::OnUnchecked)
{
	if (GetWindow() == nullptr)
		return;
	if (auto* box = dynamic_cast<CCheckBox*>(FindElement(*GetWindow(), "outliner_checkbox")))
	{
		box->Connect(&m_Callback);
		// The callback is already connected, so the box must be set quietly: running OnChecked
		// here would add the number to the setting again.
		if (checked)
			box->CheckQuiet();
		else
			box->UncheckQuiet();
	}
	SetElementText(FindElement(*GetWindow(), "outliner_list_text"), GetOutlinerCategoryTitle(category));
}

// The callback is a member of this entry, so the box has to let go of it before it is destroyed.
COutlinerConfigEntry::~COutlinerConfigEntry()
{
	if (GetWindow() != nullptr)
		if (auto* box = dynamic_cast<CCheckBox*>(FindElement(*GetWindow(), "outliner_checkbox")))
			box->Disconnect(&m_Callback);
}

void COutlinerConfigEntry::OnChecked()
{
	m_Outliner.SetCategoryEnabled(m_Category, true);
	CSettings::GetInstance()->GetOutliner().push_back(m_Category);
}

void COutlinerConfigEntry::OnUnchecked()
{
	m_Outliner.SetCategoryEnabled(m_Category, false);
	std::vector<int>& list = CSettings::GetInstance()->GetOutliner();
	const auto found = std::find(list.begin(), list.end(), m_Category);
	// Erasing end() is undefined, hence the test for a number that is not in the list.
	if (found != list.end())
		list.erase(found);
}
