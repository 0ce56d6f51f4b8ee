// The player's selection on the map: the map objects of one kind that were clicked or dragged over, in the order
// they joined; it does not own them.
#pragma once

#include "core/List.h"

class CProvince;
class CTooltipSource;

class CMapSelection : public CList<CTooltipSource*>
{
public:
	// An unregistered, valid object of the first member's kind (of any kind while the selection is empty).
	bool CanAdd(const CTooltipSource* object) const;
	// A member becomes the only member, the others leaving in list order; any other object joins at the end
	// and is told it was clicked. The caller tests CanAdd first where the kinds must stay one.
	void Select(CTooltipSource* object);
	// Takes the object out when it is a member; either way it is unregistered and told it left.
	void Remove(CTooltipSource* object);
	// Every member leaves, in list order.
	void Clear();
	// Hands the move order to every member, in list order.
	void SendMoveOrder(CProvince* province, bool modifierKey);

private:
	// Unlinks the node, then unregisters its object and tells it.
	void Leave(Node* node);
};
