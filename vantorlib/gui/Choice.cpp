/*
 * Keeps an ordered list of window handles and listens to each of them, so that a handle's
 * activation or deactivation comes back here and is passed on to the choice's own listeners. Every
 * insertion ends in one private step that stores the entry and connects to it, and removal
 * disconnects again. Under single choice, an activation first turns the other entries off.
 */
#include "gui/Choice.h"

#include <algorithm>

#include "gui/ChoiceException.h"
#include "gui/WindowHandle.h"

void CChoice::Insert(std::vector<CWindowHandle*>::iterator where, CWindowHandle* entry)
{
	m_Entries.insert(where, entry);
	entry->Connect(this);
}

void CChoice::AddLast(CWindowHandle* entry)
{
	Insert(m_Entries.end(), entry);
}

void CChoice::AddFirst(CWindowHandle* entry)
{
	Insert(m_Entries.begin(), entry);
}

void CChoice::InsertBefore(CWindowHandle* entry, const CWindowHandle* reference)
{
	Insert(std::find(m_Entries.begin(), m_Entries.end(), reference), entry);
}

void CChoice::InsertAfter(CWindowHandle* entry, const CWindowHandle* reference)
{
	auto where = std::find(m_Entries.begin(), m_Entries.end(), reference);
	// An end iterator cannot be advanced, so an unknown reference keeps it as it is. With entries
	// A and B, inserting X after A gives A, X, B.
	Insert(where == m_Entries.end() ? where : where + 1, entry);
}

void CChoice::Remove(CWindowHandle* entry)
{
	auto where = std::find(m_Entries.begin(), m_Entries.end(), entry);
	if (where == m_Entries.end())
		return;
	m_Entries.erase(where);
	entry->Disconnect(this);
}

void CChoice::Clear()
{
	RemoveFrom(0);
}

void CChoice::RemoveFrom(int position)
{
	if (position < 0 || position >= GetCount())
		return;
	for (auto where = m_Entries.begin() + position; where != m_Entries.end(); ++where)
		(*where)->Disconnect(this);
	// The erase waits until the loop has disconnected the whole tail, since erasing inside it
	// would invalidate the iterator.
	m_Entries.erase(m_Entries.begin() + position, m_Entries.end());
}

std::vector<CWindowHandle*> CChoice::GetSelection() const
{
	std::vector<CWindowHandle*> selection;
	std::copy_if(m_Entries.begin(), m_Entries.end(), std::back_inserter(selection), [](const CWindowHandle* entry) { return entry->IsActive(); });
	return selection;
}

void CChoice::SetSingleChoice(bool single)
{
	if (single && GetSelection().size() >= 2)
		throw CChoiceException();
	m_SingleChoice = single;
}

void CChoice::OnActivated(CWindowHandle* entry)
{
	if (m_SingleChoice)
	{
		for (CWindowHandle* other : m_Entries)
			if (other != entry)
				other->SetActive(false);
		entry->SetActive(true);
	}
	NotifyChanged();
}

void CChoice::OnDeactivated(CWindowHandle* entry)
{
	(void)entry;
	NotifyChanged();
}

void CChoice::NotifyChanged()
{
	Notify([this](CChoiceListener* listener) { listener->OnChoiceChanged(this); });
}
