/*
 * Keeps the panel's four rally-point boxes, a main and a merge box for land and for naval, in step
 * with the player's rally points. Boxes are looked up by name at each use and no pointer to them
 * is stored. A click reads the boxes, posts one command and sets the boxes from the values just
 * posted, while ShowRallyPoints sets them from the points the country holds.
 */
#include "panels/ProvinceView.h"

#include "country/Country.h"
#include "country/RallyPoint.h"
#include "country/SetRallyPointCommand.h"
#include "dialogs/ViewContext.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "map/Province.h"

#include <memory>

namespace
{
	std::string RallyBoxName(bool naval, bool merge)
	{
		return std::string(merge ? "rallypoint_merge_checkbox" : "rallypoint_checkbox") + (naval ? "_naval" : "");
	}

	// The quiet calls tell no listener, so setting a box from code does not run OnRallyPointBox
	// and post another command.
	void SetChecked(CCheckBox* box, bool checked)
	{
		if (box == nullptr)
			return;
		if (checked)
			box->CheckQuiet();
		else
			box->UncheckQuiet();
	}

	// A locked box ignores the mouse and shows its disabled look.
	void SetLocked(CCheckBox* box, bool locked)
	{
		if (box == nullptr || box->IsDisabled() == locked)
			return;
		if (locked)
			box->Disable();
		else
			box->Enable();
	}

	bool CanSetRallyPoint(bool naval, const CCountry* country, const CProvince& province)
	{
		return country != nullptr && country->CanEnterProvince(province) && (!naval || province.IsOwnedPort());
	}
}

CCheckBox* CProvinceView::FindRallyBox(bool naval, bool merge) const
{
	CFixedWindow* info = m_Window != nullptr ? m_Window->GetSubWindow("province_info_window") : nullptr;
	return info != nullptr ? dynamic_cast<CCheckBox*>(info->Find(GUI_KIND_CHECKBOX, RallyBoxName(naval, merge))) : nullptr;
}

void CProvinceView::ConnectRallyBoxes()
{
	// The boxes receive pointers to callbacks that live in the view, and new boxes have none, so
	// this must run again after the window is rebuilt.
	const std::pair<CCheckBox*, CGuiMemberCallback<CProvinceView>*> boxes[] = {
		{FindRallyBox(false, false), &m_LandRallyCallback},
		{FindRallyBox(false, true), &m_LandMergeCallback},
		{FindRallyBox(true, false), &m_NavalRallyCallback},
		{FindRallyBox(true, true), &m_NavalMergeCallback},
	};
	for (const auto& [box, callback] : boxes)
		if (box != nullptr)
			box->Connect(callback);
}

void CProvinceView::UpdateRallyPointBoxes(bool naval, bool exists, bool merge)
{
	const CProvince* province = GetProvince();
	const bool allowed = province != nullptr && CanSetRallyPoint(naval, m_Context.GetPlayerTag().GetCountry(), *province);
	CCheckBox* rally = FindRallyBox(naval, false);
	CCheckBox* merging = FindRallyBox(naval, true);
	// A point in a province the player may not use looks like no point: main box unchecked, both
	// boxes locked. Without a point in an allowed province, the main box stays clickable and the
	// merge box is locked with its old check mark.
	if (exists && allowed)
	{
		SetChecked(rally, true);
		SetLocked(merging, false);
		SetChecked(merging, merge);
	}
	else
	{
		SetChecked(rally, false);
		SetLocked(merging, true);
	}
	SetLocked(rally, !allowed);
	if (!allowed)
		SetLocked(merging, true);
}

void CProvinceView::ShowRallyPoints()
{
	CCountry* country = m_Context.GetPlayerTag().GetCountry();
	for (bool naval : {false, true})
	{
		const CRallyPoint* point = country != nullptr ? country->FindRallyPoint(m_ProvinceId, naval) : nullptr;
		UpdateRallyPointBoxes(naval, point != nullptr, point == nullptr || point->IsMerging());
	}
}

void CProvinceView::PostRallyPoint(bool naval, bool enable, bool merge, bool removeAll)
{
	m_Context.PostCommand(std::make_unique<CSetRallyPointCommand>(naval, m_Context.GetPlayerTag(), enable, m_ProvinceId, merge, removeAll));
}

void CProvinceView::OnRallyPointBox(bool naval)
{
	const CCheckBox* rally = FindRallyBox(naval, false);
	const CCheckBox* merging = FindRallyBox(naval, true);
	const bool enable = rally != nullptr && rally->IsChecked();
	// A missing or locked merge box counts as merging. Checking the main box where no point stood
	// finds the merge box still locked, so enable and merge are both posted as true, and the
	// update then unlocks and checks the merge box.
	const bool merge = merging == nullptr || merging->IsDisabled() || merging->IsChecked();
	PostRallyPoint(naval, enable, merge, false);
	UpdateRallyPointBoxes(naval, enable, merge);
}

void CProvinceView::OnRallyPointRightClick(bool naval)
{
	PostRallyPoint(naval, false, false, true);
	UpdateRallyPointBoxes(naval, false, false);
}
