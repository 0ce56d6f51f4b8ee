// One row of the outliner: a small window made from an interface type that shows one thing of the player's country
// in a line of text, keeps it current, answers tooltips for its own elements and goes to its thing when clicked.
#pragma once

#include <initializer_list>
#include <string>

#include "core/IdPair.h"
#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CCountryTag;
class CDate;
class CGuiObject;
class CIdler;
class CProvince;
class CViewContext;

// The localised title of an outliner category (1 to 15); the empty text for any other number.
std::string GetOutlinerCategoryTitle(int category);

class COutlinerEntry : public CWindowHandle
{
public:
	~COutlinerEntry() override;

	// Reads the game again and rewrites what changed.
	virtual void Update() = 0;
	// The category the row is listed under; 0 for a header.
	virtual int GetCategory() const = 0;
	// The tooltip of one of the row's elements; the empty record for none.
	virtual CTooltipInfo GetTooltip(const CGuiObject& element) const = 0;
	// Whether the hovered element belongs to this row: by default any element of its window.
	virtual bool OwnsElement(const CGuiObject& element) const;
	// What the row shows, as the outliner compares it with what it collects: a unit's id, or type 0 with a
	// province id, a player's machine or a header's category.
	virtual CIdPair GetKey() const = 0;
	// What a click on the row does; nothing by default.
	virtual void OnClick() {}
	// The list showed the row again, with every element of its window: the marks that depend on the game follow it.
	virtual void OnShown() {}

	// Days from the game's date to the date, counted in whole days of the calendar.
	static int GetDaysUntil(const CDate& date);

protected:
	// The window of the type joins the tooltip group "outliner"; with clickable set, a click on its
	// "outliner_standard" goes to OnClick.
	COutlinerEntry(CViewContext& context, const std::string& windowType, bool clickable);

	CViewContext& GetContext() const { return m_Context; }
	CIdler& GetState() const;
	const CCountryTag& GetPlayerTag() const;
	CGuiObject* FindChild(const std::string& name) const;
	void SetChildText(const std::string& name, const std::string& text) const;
	// Whether the element is one of the window's children of those names.
	bool IsChildNamed(const CGuiObject& element, std::initializer_list<const char*> names) const;
	// The game's province of the id; null for none.
	static CProvince* FindProvince(int provinceId);
	// The map looks at the province.
	void CenterOnProvince(const CProvince& province) const;
	// The province joins the selection, when it is not in it yet.
	void SelectProvince(CProvince& province) const;

private:
	CViewContext& m_Context;
	CGuiMemberCallback<COutlinerEntry> m_Click;
};
