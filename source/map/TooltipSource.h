// Everything the player can point at or click on the map (provinces, ports, constructions, armies, navies and the
// map's icons): its kind, its tooltip, its reaction to a click and to a move order, and whether a selection holds it.
#pragma once

#include "core/TooltipInfo.h"

#include <string>

class CMapSelection;
class CProvince;

class CTooltipSource
{
public:
	// The kinds of map objects; a selection holds objects of one kind only. Kind 6 belongs to none.
	enum ESourceType
	{
		SOURCE_ARMY = 0,
		SOURCE_NAVY = 1,
		SOURCE_PROVINCE = 2,
		SOURCE_PROVINCE_ICON = 3,
		SOURCE_SECOND_PROVINCE_ICON = 4,
		SOURCE_PORT = 5,
		SOURCE_CONSTRUCTION = 7,
	};

	virtual ~CTooltipSource() = default;

	virtual int GetSourceType() const = 0;
	// Whether the object may join a selection now.
	virtual bool IsSourceValid() const = 0;
	// The tooltip while the mouse rests on the object; the map's mouse-over passes 0, an object that shows
	// another object's tooltip passes its value on.
	virtual CTooltipInfo GetTooltip(int value) const = 0;
	// The reaction when the object has just joined the selection; it may take itself out again and select
	// other objects instead.
	virtual void OnMapClick(CMapSelection& selection) = 0;
	// Called after the object has left a selection and its registered flag was cleared.
	virtual void OnDeselected() = 0;
	// The order to go to the province, with the modifier-key state of the click; only units carry it out.
	virtual void MoveTo(CProvince* province, bool modifierKey) = 0;
	// The display name; the string outlives the call.
	virtual const std::string& GetName() const = 0;

	// Set while the object is a member of a selection.
	bool IsRegistered() const { return m_Registered; }
	void SetRegistered(bool registered) { m_Registered = registered; }

protected:
	CTooltipSource() = default;
	CTooltipSource(const CTooltipSource&) = default;
	CTooltipSource& operator=(const CTooltipSource&) = default;

private:
	bool m_Registered = false;
};
