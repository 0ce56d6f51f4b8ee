// The information page of the province panel: the province's values, the owner's, controller's and core shields,
// its modifiers, the progress of its constructions and the build buttons the rules allow, each with its tooltip.
#pragma once

#include <string>
#include <vector>

#include "country/CountryTag.h"
#include "panels/ProvinceSubView.h"

class CGuiObject;
class CNamedModifier;

class CProvinceInfoView : public CProvinceSubView
{
public:
	// Steps between core shields: wide for up to five cores, narrow beyond.
	static constexpr int WIDE_CORE_STEP = 28;
	static constexpr int NARROW_CORE_STEP = 15;

	CProvinceInfoView(CProvinceView& panel, CFixedWindow* window);
	~CProvinceInfoView() override;

	// The window, the strait mark for a province without straits, and the page's click.
	void Show() override;
	void Hide() override;
	// Fills the values and the build buttons, then updates.
	void SetProvince(int provinceId) override;
	// The shields, cores and modifiers when they changed; the build buttons and progress of constructions.
	void Update() override;
	CTooltipInfo GetTooltip(const CGuiObject& element) override;
	// Frame 0 hides the progress elements of the name and keeps them hidden; any other frame shows them at it.
	void ShowProgress(const std::string& name, int frame);

	const std::vector<CGuiObject*>& GetCoreShields() const { return m_CoreShields; }
	// The fort level less the one a city counts for its walls, never below 0.
	static int GetShownFortLevel(const CProvince& province);

private:
	void FillValues(const CProvince& province);
	void SetBuildButtons(const CProvince& province);
	void UpdateConstructionButtons(const CProvince& province);
	bool HaveCoresChanged(const CProvince& province) const;
	bool HaveModifiersChanged(const CProvince& province) const;
	// One shield per core from "core_pos", wide apart up to five cores and narrow beyond.
	void RebuildCoreShields(const std::vector<CCountryTag>& cores);
	// One badge per timed modifier, scoped by the modifier's name for its tooltip.
	void RebuildModifierIcons(const CProvince& province);
	void ForgetDynamicElements();
	void SetValue(const std::string& name, const std::string& text);
	std::string GetCoreTooltip(const CGuiObject& element, const CProvince& province) const;
	std::string GetFortTooltip(const CProvince& province) const;
	// "same_culture_group" and the other cultures of the province's group; empty when it has none.
	static std::string GetCultureGroupText(const CProvince& province);
	// The province's manpower: its base from history, then what its own modifiers and its owner's add.
	static std::string GetManpowerBreakdown(const CProvince& province);
	CTooltipInfo GetValueTooltip(const std::string& name, const CProvince& province) const;
	CTooltipInfo GetButtonTooltip(const std::string& name, const CProvince& province) const;
	CGuiObject* FindButton(const std::string& name) const;

	bool m_HasRealOwner = false;
	std::vector<CGuiObject*> m_CoreShields;
	std::vector<CCountryTag> m_CoreTags;
	std::vector<const CNamedModifier*> m_Modifiers;
	std::vector<CGuiObject*> m_ModifierIcons;
};
