/*
 * Keeps the list of selected objects and their registered flags in step: joining sets the flag,
 * leaving clears it, and only then is the object told.
 */
#include "map/MapSelection.h"

#include "map/TooltipSource.h"

bool CMapSelection::CanAdd(const CTooltipSource* object) const
{
	if (!IsEmpty() && object->GetSourceType() != GetHead()->m_Value->GetSourceType())
		return false;
	if (object->IsRegistered())
		return false;
	return object->IsSourceValid();
}

void CMapSelection::Select(CTooltipSource* object)
{
	if (object->IsRegistered())
	{
		Node* node = GetHead();
		while (node != nullptr)
		{
			// Leave takes the node out of the list, so its successor is read first.
			Node* next = node->m_Next;
			if (node->m_Value != object)
				Leave(node);
			node = next;
		}
		return;
	}
	// Flag and link are in place before the click is told, because a port's handler takes itself
	// out again and selects a ship instead.
	object->SetRegistered(true);
	PushBack(object);
	object->OnMapClick(*this);
}

void CMapSelection::Remove(CTooltipSource* object)
{
	RemoveValue(object);
	object->SetRegistered(false);
	object->OnDeselected();
}

void CMapSelection::Clear()
{
	while (!IsEmpty())
		Leave(GetHead());
}

void CMapSelection::SendMoveOrder(CProvince* province, bool modifierKey)
{
	Node* node = GetHead();
	while (node != nullptr)
	{
		Node* next = node->m_Next;
		node->m_Value->MoveTo(province, modifierKey);
		node = next;
	}
}

void CMapSelection::Leave(Node* node)
{
	CTooltipSource* member = node->m_Value;
	CList::Remove(node);
	member->SetRegistered(false);
	member->OnDeselected();
}
