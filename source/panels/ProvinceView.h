// The province panel: the province chosen on the map with its editable name, its terrain picture, the rally-point
// boxes and one of its pages (information, buildings) at a time; it reads the game and only posts commands.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/FixedPoint.h"
#include "core/TooltipInfo.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiMemberCallback.h"

class CBuildUnitPage;
class CCheckBox;
class CEditBox;
class CFixedWindow;
class CGuiObject;
class CProvince;
class CProvinceSubView;
class CViewContext;

class CProvinceView : public CFileReloadListener
{
public:
	static constexpr int INFO_PAGE = 0;
	static constexpr int UNIT_PAGE = 2;
	static constexpr int BUILDINGS_PAGE = 3;
	static constexpr int PAGE_SLOTS = 7;

	// Makes the build-unit page on the panel's sub-window "regimental_camp"; the war views provide it.
	using UnitPageMaker = std::function<std::unique_ptr<CBuildUnitPage>(CProvinceView&, CFixedWindow*)>;

	// Builds the "provincepanel" window with its pages; the panel starts closed.
	explicit CProvinceView(CViewContext& context);
	~CProvinceView() override;

	// The window and its pages again from the reloaded file; the province, the open flag and the page stay.
	bool OnReload() override;

	// Shows the province. Without force nothing happens for the province already shown while the player's
	// ownership and control of it are unchanged.
	void SetProvince(int provinceId, bool force);
	// Nothing before a province is set.
	void Open();
	void Close();
	bool IsOpen() const { return m_Open; }
	// Chooses the page the player may see and shows it for the province.
	void Refresh();
	// Every frame while open: the current page's update, then a finished name edit is committed.
	void Update();
	void OpenBuildingsView();
	bool IsBuildingsViewOpen() const;
	// The build-unit page in land or naval mode; the page takes the province after it is shown.
	void OpenLandUnitView() { OpenUnitView(true); }
	void OpenNavalUnitView() { OpenUnitView(false); }
	bool IsLandUnitViewOpen() const;
	bool IsNavalUnitViewOpen() const;
	// The maker builds the build-unit page now and again whenever the window is rebuilt.
	void SetUnitPageMaker(UnitPageMaker maker);
	// Back from a page to the information page.
	void ReturnToInfo();
	CTooltipInfo GetTooltip(const CGuiObject& element);

	// The name box's text, trimmed, becomes the province's name by a command when the player owns the province and
	// the name is new and acceptable; otherwise the box shows the province's name again.
	void CommitProvinceName();
	// The pair of rally-point boxes of one kind: checked and clickable as the rally point and the rules allow.
	void UpdateRallyPointBoxes(bool naval, bool exists, bool merge);
	// The player checked or unchecked a box of the kind: the rally point as the boxes now say.
	void OnRallyPointBox(bool naval);
	// A right click on the rally box of the kind: every rally point of that kind goes.
	void OnRallyPointRightClick(bool naval);

	// Terrain of the picture: 4 mountains, 1 desert, 2 marsh, 3 hills, 0 anything else.
	static int GetTerrainClass(const std::string& terrainName);
	// The picture of a pair of classes; mountains in a winter of 2 or more show snow.
	static int GetTerrainPicture(int primary, int secondary, int winter);
	static const char* GetTerrainSpriteName(int picture);
	// The picture of classed shares, largest first; the second counts only above a quarter. -1 without shares.
	static int ChooseTerrainPicture(const std::vector<std::pair<int, CFixedPoint>>& classedShares, int winter);

	CFixedWindow* GetWindow() const { return m_Window; }
	CViewContext& GetContext() const { return m_Context; }
	int GetProvinceId() const { return m_ProvinceId; }
	CProvince* GetProvince() const;
	int GetCurrentIndex() const { return m_Current; }
	CProvinceSubView* GetSubView(int index) const { return m_SubViews[static_cast<std::size_t>(index)].get(); }
	CEditBox* GetNameBox() const { return m_NameBox; }
	CCheckBox* FindRallyBox(bool naval, bool merge) const;

private:
	void BuildWindow();
	void ShowTerrain(const CProvince& province);
	void ShowRallyPoints();
	void SwitchTo(int index);
	void BuildUnitPage();
	void OpenUnitView(bool land);
	CBuildUnitPage* GetUnitPage() const;
	std::string GetTerrainTooltip(const CProvince& province) const;
	void ConnectRallyBoxes();
	void PostRallyPoint(bool naval, bool enable, bool merge, bool removeAll);
	void OnLandBox() { OnRallyPointBox(false); }
	void OnNavalBox() { OnRallyPointBox(true); }
	void OnLandRightClick() { OnRallyPointRightClick(false); }
	void OnNavalRightClick() { OnRallyPointRightClick(true); }
	void OnNameChanged() { m_NameEdited = true; }
	void OnNameAccepted();
	void OnCloseButton() { Close(); }
	void OnBuildingsButton() { OpenBuildingsView(); }
	void OnLandUnitButton() { OpenLandUnitView(); }
	void OnNavalUnitButton() { OpenNavalUnitView(); }
	bool IsPlayerOwner(const CProvince& province) const;
	bool IsPlayerController(const CProvince& province) const;

	CViewContext& m_Context;
	CFixedWindow* m_Window = nullptr;
	int m_ProvinceId = 0;
	bool m_OwnerIsPlayer = false;
	bool m_ControllerIsPlayer = false;
	CEditBox* m_NameBox = nullptr;
	bool m_NameEdited = false;
	CGuiMemberCallback<CProvinceView> m_CloseCallback;
	CGuiMemberCallback<CProvinceView> m_BuildingsCallback;
	CGuiMemberCallback<CProvinceView> m_LandUnitCallback;
	CGuiMemberCallback<CProvinceView> m_NavalUnitCallback;
	UnitPageMaker m_UnitPageMaker;
	CGuiMemberCallback<CProvinceView> m_NameCallback;
	CGuiMemberCallback<CProvinceView> m_LandRallyCallback;
	CGuiMemberCallback<CProvinceView> m_NavalRallyCallback;
	CGuiMemberCallback<CProvinceView> m_LandMergeCallback;
	CGuiMemberCallback<CProvinceView> m_NavalMergeCallback;
	int m_Current = INFO_PAGE;
	std::array<std::unique_ptr<CProvinceSubView>, PAGE_SLOTS> m_SubViews;
	bool m_Open = false;
};
