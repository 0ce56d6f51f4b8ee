// One term of the peace view's list: a province or a country with its term, its cost in war score, its prestige
// and the box that puts it into the offer or takes it out.
#pragma once

#include "core/FixedPoint.h"
#include "core/TooltipInfo.h"
#include "country/CountryTag.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CCheckBox;
class CPeaceView;
class CProvince;

class CPeaceEntry : public CWindowHandle
{
public:
	// A province term names the province and the country "---"; a country term no province.
	CPeaceEntry(CPeaceView& view, const CProvince* province, const CCountryTag& country, int term);
	~CPeaceEntry() override;

	// The text, cost and prestige, then the check mark and the lock.
	void Fill();
	// Checked quietly when the offer holds the term.
	void UpdateCheck();
	void Lock();
	void Unlock();
	bool IsLocked() const { return m_Locked; }
	// The box was clicked: the term goes into the offer or out of it.
	void OnSelect();
	// The concession locks while the offer holds any other term.
	void Refresh();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	const CProvince* GetProvince() const { return m_Province; }
	const CCountryTag& GetCountry() const { return m_Country; }
	int GetTerm() const { return m_Term; }
	CFixedPoint GetCost() const { return m_Cost; }
	CFixedPoint GetPrestige() const { return m_Prestige; }
	// What the "text" element shows.
	const std::string& GetText() const { return m_Text; }
	bool IsChecked() const;
	CCheckBox* GetBox() const;

private:
	bool IsHeld() const;
	bool NamesCountry() const;
	std::string GetProvinceTooltipText() const;
	std::string GetProvinceDelayedText() const;
	std::string GetCountryTooltipText() const;

	CPeaceView& m_View;
	const CProvince* m_Province;
	CCountryTag m_Country;
	int m_Term;
	CFixedPoint m_Cost;
	CFixedPoint m_Prestige;
	std::string m_Text;
	bool m_Locked = false;
	CGuiMemberCallback<CPeaceEntry> m_SelectListener;
};
