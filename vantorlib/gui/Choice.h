// The selection of a list: its entries in order, which of them are active, single or multiple choice, and the
// listeners told whenever the choice changes.
#pragma once

#include <vector>

#include "gui/ChoiceListener.h"
#include "gui/Subject.h"
#include "gui/WindowHandleListener.h"

class CChoice : public CSubject<CChoiceListener>, private CWindowHandleListener
{
public:
	CChoice() = default;
	// Disconnects from nothing: the owner deletes its entries first.
	~CChoice() override = default;
	CChoice(const CChoice&) = delete;
	CChoice& operator=(const CChoice&) = delete;

	void AddLast(CWindowHandle* entry);
	void AddFirst(CWindowHandle* entry);
	// At the end when the reference is not an entry.
	void InsertBefore(CWindowHandle* entry, const CWindowHandle* reference);
	void InsertAfter(CWindowHandle* entry, const CWindowHandle* reference);
	// The first occurrence; the entry no longer reaches the choice.
	void Remove(CWindowHandle* entry);
	void Clear();
	// Drops the entries from that position to the end.
	void RemoveFrom(int position);
	int GetCount() const { return static_cast<int>(m_Entries.size()); }
	const std::vector<CWindowHandle*>& GetEntries() const { return m_Entries; }
	// The active entries in entry order.
	std::vector<CWindowHandle*> GetSelection() const;
	// True with two or more active entries throws CChoiceException and changes nothing; the rule applies from
	// the next activation on.
	void SetSingleChoice(bool single);
	bool IsSingleChoice() const { return m_SingleChoice; }

private:
	void OnActivated(CWindowHandle* entry) override;
	void OnDeactivated(CWindowHandle* entry) override;
	void Insert(std::vector<CWindowHandle*>::iterator where, CWindowHandle* entry);
	void NotifyChanged();

	std::vector<CWindowHandle*> m_Entries;
	bool m_SingleChoice = false;
};
