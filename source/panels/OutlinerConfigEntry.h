// One category in the outliner's settings window: a check box that switches the category on and off, remembered in
// the "outliner" setting, and the category's title.
#pragma once

#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class COutliner;
class CViewContext;

class COutlinerConfigEntry : public CWindowHandle
{
public:
	COutlinerConfigEntry(CViewContext& context, COutliner& outliner, int category, bool checked);
	~COutlinerConfigEntry() override;

	// The category is enabled and its number joins the setting.
	void OnChecked();
	// The category is disabled and the first of its number leaves the setting.
	void OnUnchecked();
	int GetCategory() const { return m_Category; }

private:
	COutliner& m_Outliner;
	int m_Category;
	CGuiMemberCallback<COutlinerConfigEntry> m_Callback;
};
