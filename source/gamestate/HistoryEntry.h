// One node of a dated history: a root, a date block or a keyword entry. A keyword entry applies one statement of
// a history file to its owner (a province, a country, a war or the game's diplomacy) and undoes it again, so that
// the situation of a game can be moved back and forth along the time axis.
#pragma once

#include "core/Date.h"
#include "core/List.h"
#include "script/Persistent.h"

#include <cstdint>
#include <memory>
#include <vector>

class CHistoryEntry : public CPersistent
{
public:
	// The four families of history.
	enum EFamily : int
	{
		FAMILY_NONE,
		FAMILY_PROVINCE,
		FAMILY_COUNTRY,
		FAMILY_DIPLOMATIC,
		FAMILY_WAR,
	};

	CHistoryEntry();
	// Deletes the children the entry owns.
	~CHistoryEntry() override;
	CHistoryEntry(const CHistoryEntry&) = delete;
	CHistoryEntry& operator=(const CHistoryEntry&) = delete;

	bool IsProvinceHistory() const { return GetFamily() == FAMILY_PROVINCE; }
	CHistoryEntry* AsProvinceHistory() { return IsProvinceHistory() ? this : nullptr; }
	bool IsCountryHistory() const { return GetFamily() == FAMILY_COUNTRY; }
	CHistoryEntry* AsCountryHistory() { return IsCountryHistory() ? this : nullptr; }
	bool IsDiplomaticHistory() const { return GetFamily() == FAMILY_DIPLOMATIC; }
	CHistoryEntry* AsDiplomaticHistory() { return IsDiplomaticHistory() ? this : nullptr; }
	bool IsWarHistory() const { return GetFamily() == FAMILY_WAR; }
	CHistoryEntry* AsWarHistory() { return IsWarHistory() ? this : nullptr; }

	virtual int GetFamily() const { return FAMILY_NONE; }
	// The keyword token of the kind of entry.
	virtual int GetType() const = 0;
	// Gives the child this entry's date, then inserts it in date order.
	virtual void AddEntry(CHistoryEntry* child);
	// Inserts the child after the last child not dated later; a child already listed stays where it is.
	virtual CList<CHistoryEntry*>::Node* InsertSorted(CHistoryEntry* child);
	// Roots and date blocks apply their children; keyword entries apply or undo their statement.
	virtual void Apply(bool forward) { ApplyChildren(forward); }
	virtual bool IsRoot() const { return false; }
	// A block of the statements of one date.
	virtual bool IsDateBlock() const { return false; }

	// Adds a new child that this entry is to free: a block's entries, a database root's blocks, or the entries
	// a game object's root records in play or reads from a save.
	virtual void TakeEntry(CHistoryEntry* child);

	const CDate& GetDate() const { return m_Date; }
	// A root sets its own date only; any other entry gives the date to its children first.
	void SetDate(const CDate& date);
	void SetOwnDate(const CDate& date)
	{
		m_Date = date;
		++m_Revision;
	}
	// Applies the children dated after from up to to, or, going back, undoes those dated after to up to from.
	void RunBetween(const CDate& from, const CDate& to);
	void ApplyChildren(bool forward);
	// Empties the child list without deleting the borrowed children and sets the date back to the null date;
	// the children the entry owns are freed.
	void ClearChildren();
	const CList<CHistoryEntry*>& GetChildren() const { return m_Children; }
	// Takes the child out of the list; it is not deleted.
	void RemoveChild(CHistoryEntry* child);
	// Which entry this is and how often its own date or list changed: a root's written form stays the same while
	// these do, as the entries below it never change once listed.
	struct SListState
	{
		std::uint64_t serial = 0;
		std::uint64_t revision = 0;
	};
	SListState GetListState() const { return {m_Serial, m_Revision}; }

protected:
	// Roots of game objects borrow the blocks the history database hands them: they free only what they take.
	void SetOwnsChildren(bool owns) { m_OwnsChildren = owns; }

private:
	// Unique among all entries the program makes: a new entry never passes for one gone before.
	std::uint64_t m_Serial;
	std::uint64_t m_Revision = 0;
	CDate m_Date;
	CList<CHistoryEntry*> m_Children;
	bool m_OwnsChildren = true;
	// The children a borrowing entry owns all the same.
	std::vector<std::unique_ptr<CHistoryEntry>> m_Taken;
};
