/*
 * Places window entries 100 wide in a box 400 wide and checks their positions by format, the
 * anchoring to the screen, and who deletes the entries in the end. Make registers a box with the
 * manager and fills it, and Show lays the entries out. ApplyOrientation is a separate step after
 * that, which moves the entries already placed. The box owns an entry from AddEntry until
 * RemoveEntry hands it back; Release empties the box at once, but its entries live on until the
 * manager's next frame.
 */
#include <vector>

#include "GuiFixture.h"
#include "gui/GuiOrientation.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/WindowHandle.h"

namespace
{
	class OverlappingElementsBoxTest : public CGuiFixture
	{
	protected:
		void SetUp() override
		{
			CGuiFixture::SetUp();
			LoadGui(R"(guitypes = { windowType = { name = "Entry" size = { x = 100 y = 20 } } })");
		}
		COverlappingElementsBox& Make(int format, int entries, int orientation = ORIENTATION_UPPER_LEFT)
		{
			SOverlappingBoxDefinition definition;
			definition.size = SPoint{400, 20};
			definition.format = format;
			definition.spacing = 10;
			definition.orientation = orientation;
			auto* box = new COverlappingElementsBox(*m_Graphics, *m_Manager, definition, m_Manager->GetScreenSize());
			m_Manager->Register(box);
			// Only the list of pointers is emptied; the entries of an earlier box still belong to
			// that box.
			m_Entries.clear();
			for (int i = 0; i < entries; ++i)
			{
				m_Entries.push_back(new CWindowHandle(*m_Manager, &m_Manager->GetScene(), "Entry"));
				box->AddEntry(m_Entries.back(), false);
			}
			return *box;
		}

		std::vector<int> Xs() const
		{
			std::vector<int> xs;
			for (const CWindowHandle* entry : m_Entries)
				xs.push_back(entry->GetPosition().x);
			return xs;
		}

		// The entries of the last box made; the box owns them.
		std::vector<CWindowHandle*> m_Entries;
	};
}

TEST_F(OverlappingElementsBoxTest, EntriesStandApartOrOverlapByFormat)
{
	struct SCase
	{
		int format;
		int entries;
		std::vector<int> xs;
	};
	// Formats 0 and 1 place entries 110 apart, the width of 100 and the spacing of 10. Format 2
	// starts at 0 and closes up when room runs short: the steps match (400 - 100) / n, which is
	// 100 for three entries and 60 for five.
	const SCase cases[] = {
		{2, 3, {0, 100, 200}},
		{2, 5, {0, 60, 120, 180, 240}},
		{0, 2, {89, 199}},
		{1, 2, {200, 310}},
	};
	for (const SCase& c : cases)
	{
		COverlappingElementsBox& box = Make(c.format, c.entries);
		box.Show();
		EXPECT_EQ(Xs(), c.xs) << "format " << c.format << " with " << c.entries;
	}
}

TEST_F(OverlappingElementsBoxTest, AnchoringCountsOnceAndOnlyForCorners)
{
	COverlappingElementsBox& box = Make(2, 2, ORIENTATION_LOWER_RIGHT);
	box.Show();
	EXPECT_EQ(m_Entries[0]->GetPosition(), (SPoint{0, 0}));
	box.ApplyOrientation();
	// The lower right corner adds the whole screen size of (1024, 768). The second entry stands
	// 110 further on, as two entries have room for the full step.
	EXPECT_EQ(m_Entries[0]->GetPosition(), (SPoint{1024, 768}));
	EXPECT_EQ(m_Entries[1]->GetPosition(), (SPoint{1134, 768}));
	// An entry moved by hand shows whether a second call adds the offset again; it must stay at
	// (5, 5).
	m_Entries[0]->SetPosition({5, 5});
	box.ApplyOrientation();
	EXPECT_EQ(m_Entries[0]->GetPosition(), (SPoint{5, 5}));
	COverlappingElementsBox& centreDown = Make(2, 1, ORIENTATION_CENTER_DOWN);
	centreDown.Show();
	centreDown.ApplyOrientation();
	EXPECT_EQ(m_Entries[0]->GetPosition(), (SPoint{0, 0}));
}

TEST_F(OverlappingElementsBoxTest, AHiddenBoxMovesNothingAndRemovalKeepsTheOthers)
{
	COverlappingElementsBox& box = Make(2, 3);
	// A position that the layout would not give, so any layout of the hidden box would show.
	m_Entries[2]->SetPosition({7, 7});
	box.Layout();
	EXPECT_EQ(m_Entries[2]->GetPosition(), (SPoint{7, 7}));
	box.Show();
	box.RemoveEntry(m_Entries[0], false);
	// The removed entry is still in m_Entries, so all three positions are read: with false, the
	// removal leaves the other two where they were instead of closing the gap.
	EXPECT_EQ(Xs(), (std::vector<int>{0, 100, 200}));
	EXPECT_EQ(box.GetCount(), 2);
	// The removed entry is the test's to delete. Its pointer has to leave the list too, or the
	// loop at the end would read a deleted handle.
	delete m_Entries[0];
	m_Entries.erase(m_Entries.begin());
	// Released twice, the box is empty, and its entries, without their windows, wait for the box to go.
	box.Release();
	box.Release();
	EXPECT_EQ(box.GetCount(), 0);
	for (const CWindowHandle* entry : m_Entries)
		EXPECT_EQ(entry->GetWindow(), nullptr);
}

// The box deletes the entries it holds when it goes, however it goes, once even when released twice first; an entry
// removed before is the caller's.
TEST_F(OverlappingElementsBoxTest, TheBoxDeletesItsEntriesWhenItGoes)
{
	// An entry that counts the entries alive.
	class CCountedEntry : public CWindowHandle
	{
	public:
		CCountedEntry(CGuiManager& manager, int& alive) : CWindowHandle(manager, &manager.GetScene(), "Entry"), m_Alive(alive)
		{
			++m_Alive;
		}
		// Counts down when the box deletes the entry through its base class pointer.
		~CCountedEntry() override { --m_Alive; }

	private:
		int& m_Alive;
	};
	// The round that ends the manager comes last, because Make needs the manager for the other
	// one.
	for (const bool managerEnds : {false, true})
	{
		int alive = 0;
		COverlappingElementsBox& box = Make(2, 0);
		for (int i = 0; i < 3; ++i)
			box.AddEntry(new CCountedEntry(*m_Manager, alive), false);
		// A fourth entry, deleted by the test after its removal. If the box still held it, it
		// would be deleted twice.
		auto* removed = new CCountedEntry(*m_Manager, alive);
		box.AddEntryFirst(removed, true);
		box.RemoveEntry(removed, true);
		delete removed;
		if (managerEnds)
			m_Manager.reset();
		else
		{
			box.Release();
			box.Release();
			EXPECT_EQ(box.GetCount(), 0);
			EXPECT_EQ(alive, 3) << "the released entries wait for the manager";
			// Release deletes nothing by itself; the frame is where the manager lets the released
			// box and its three entries go.
			Frame();
		}
		EXPECT_EQ(alive, 0) << (managerEnds ? "the manager ends" : "the box is released twice");
	}
}
