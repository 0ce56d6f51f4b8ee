// The policies tab of the country screen: every idea group the country may take, alternating between two lists,
// the country's idea points, and what each idea does.
#pragma once

#include "country/CountryTag.h"
#include "panels/View.h"

class CIdeaGroupEntry;
class CListBox;

class CCountryIdeaView : public CView
{
public:
	explicit CCountryIdeaView(CViewContext& context);
	~CCountryIdeaView() override;

	// Everything the tab shows is read anew each frame.
	void Refresh() override { Update(); }
	// Builds the lists again when the player's country changed or none is listed, then the points and the groups.
	void Update() override;
	void BindControls() override;
	CTooltipInfo GetTooltip(const CGuiObject& element) override;
	void SelectPage(int page) override { (void)page; }

	// One entry per available group with ideas, the first, third, fifth in the first list; the tab stays as
	// shown or hidden as it was.
	void RebuildGroups(const CCountryTag& tag);
	// The entries of both lists, the first list's first.
	std::vector<CIdeaGroupEntry*> GetEntries() const;
	CListBox* GetList(int index) const;

private:
	CCountryTag m_ListedTag;
};
