// What the outliner's recruitment and construction rows share: a province of the player's country with an item of
// its construction queue, the days until that item is done, and a click that looks at the province.
#pragma once

#include "panels/OutlinerEntry.h"

class CConstruction;

class COutlinerQueueEntry : public COutlinerEntry
{
public:
	// The days follow the row's item when there is one.
	void Update() override;
	bool OwnsElement(const CGuiObject& element) const override;
	CIdPair GetKey() const override { return CIdPair(0, static_cast<uint32_t>(m_ProvinceId)); }
	void OnClick() override;

protected:
	COutlinerQueueEntry(CViewContext& context, const std::string& windowType, const CProvince& province);

	// The item of the queue the row follows; null for none.
	virtual const CConstruction* FindItem(const CProvince& province) const = 0;
	// The province's item now, with the province; null when either is gone.
	const CConstruction* FindCurrentItem(const CProvince*& province) const;
	// The days left of the item, written as "12d".
	void ShowDaysLeft(const CConstruction& item);

private:
	int m_ProvinceId;
	int m_DaysLeft = 0;
};
