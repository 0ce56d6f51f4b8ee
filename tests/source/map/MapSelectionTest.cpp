#include "map/MapSelection.h"
#include "map/TooltipSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using Journal = std::vector<std::string>;

	// A map object of one kind that notes in a shared journal what it is told; only armies and navies carry
	// out move orders.
	class CProbe : public CTooltipSource
	{
	public:
		CProbe(Journal& journal, int kind, std::string name, bool valid = true)
			: m_Journal(journal)
			, m_Kind(kind)
			, m_Name(std::move(name))
			, m_Valid(valid)
		{
		}

		int GetSourceType() const override { return m_Kind; }
		bool IsSourceValid() const override { return m_Valid; }
		CTooltipInfo GetTooltip(int) const override { return CTooltipInfo{}; }
		void OnMapClick(CMapSelection&) override { m_Journal.push_back("click " + m_Name); }
		void OnDeselected() override { m_Journal.push_back("left " + m_Name); }
		void MoveTo(CProvince*, bool) override
		{
			if (m_Kind == SOURCE_ARMY || m_Kind == SOURCE_NAVY)
				m_Journal.push_back("move " + m_Name);
		}
		const std::string& GetName() const override { return m_Name; }

	protected:
		Journal& m_Journal;

	private:
		int m_Kind;
		std::string m_Name;
		bool m_Valid;
	};

	// A construction takes itself out of the selection it was clicked into.
	class CConstructionProbe : public CProbe
	{
	public:
		explicit CConstructionProbe(Journal& journal) : CProbe(journal, SOURCE_CONSTRUCTION, "construction", false) {}

		void OnMapClick(CMapSelection& selection) override
		{
			selection.RemoveValue(this);
			SetRegistered(false);
		}
	};

	// A port hands the selection over to its first ship.
	class CPortProbe : public CProbe
	{
	public:
		CPortProbe(Journal& journal, CTooltipSource& ship) : CProbe(journal, SOURCE_PORT, "port"), m_Ship(ship) {}

		void OnMapClick(CMapSelection& selection) override
		{
			selection.Remove(this);
			selection.Select(&m_Ship);
		}

	private:
		CTooltipSource& m_Ship;
	};

	std::vector<const CTooltipSource*> Members(const CMapSelection& selection)
	{
		std::vector<const CTooltipSource*> members;
		for (const CTooltipSource* member : selection)
			members.push_back(member);
		return members;
	}
}

class MapSelection : public ::testing::Test
{
protected:
	Journal m_Journal;
	CProbe m_Army1{m_Journal, CTooltipSource::SOURCE_ARMY, "army1"};
	CProbe m_Army2{m_Journal, CTooltipSource::SOURCE_ARMY, "army2"};
	CProbe m_Army3{m_Journal, CTooltipSource::SOURCE_ARMY, "army3"};
	CProbe m_Navy{m_Journal, CTooltipSource::SOURCE_NAVY, "navy"};
	CProbe m_Province{m_Journal, CTooltipSource::SOURCE_PROVINCE, "province"};
	CMapSelection m_Selection;
};

// An empty selection takes any valid object that no selection holds; after that only objects of the first
// member's kind, and never one it holds already.
TEST_F(MapSelection, AdmitsValidObjectsOfTheFirstMembersKind)
{
	CProbe icon(m_Journal, CTooltipSource::SOURCE_PROVINCE_ICON, "icon", false);
	EXPECT_TRUE(m_Selection.CanAdd(&m_Navy));
	EXPECT_TRUE(m_Selection.CanAdd(&m_Province));
	EXPECT_FALSE(m_Selection.CanAdd(&icon));
	m_Selection.Select(&m_Army1);
	EXPECT_TRUE(m_Selection.CanAdd(&m_Army2));
	EXPECT_FALSE(m_Selection.CanAdd(&m_Navy));
	EXPECT_FALSE(m_Selection.CanAdd(&m_Province));
	EXPECT_FALSE(m_Selection.CanAdd(&m_Army1));
}

// Objects join at the end, registered and told they were clicked; selecting a member again leaves it the only
// member, the others told in list order that they left, and the member is not clicked a second time.
TEST_F(MapSelection, SelectingAMemberAgainMakesItTheOnlyOne)
{
	for (CProbe* army : {&m_Army1, &m_Army2, &m_Army3})
		m_Selection.Select(army);
	EXPECT_EQ(Members(m_Selection), (std::vector<const CTooltipSource*>{&m_Army1, &m_Army2, &m_Army3}));
	EXPECT_TRUE(m_Army2.IsRegistered());
	m_Journal.clear();
	m_Selection.Select(&m_Army2);
	EXPECT_EQ(Members(m_Selection), std::vector<const CTooltipSource*>{&m_Army2});
	EXPECT_EQ(m_Journal, (Journal{"left army1", "left army3"}));
	EXPECT_FALSE(m_Army1.IsRegistered());
	EXPECT_TRUE(m_Army2.IsRegistered());
	EXPECT_FALSE(m_Army3.IsRegistered());
	EXPECT_EQ(m_Selection.GetCount(), 1);
}

// A construction clicked leaves the selection as it was and itself unregistered; a port hands the selection
// over to a ship and is unregistered.
TEST_F(MapSelection, ConstructionsLeaveAndPortsHandOverToTheirShip)
{
	CConstructionProbe construction(m_Journal);
	m_Selection.Select(&m_Province);
	m_Selection.Select(&construction);
	EXPECT_EQ(Members(m_Selection), std::vector<const CTooltipSource*>{&m_Province});
	EXPECT_FALSE(construction.IsRegistered());

	m_Selection.Clear();
	CPortProbe port(m_Journal, m_Navy);
	m_Selection.Select(&port);
	EXPECT_EQ(Members(m_Selection), std::vector<const CTooltipSource*>{&m_Navy});
	EXPECT_FALSE(port.IsRegistered());
	EXPECT_TRUE(m_Navy.IsRegistered());
}

// Removing an object that is no member changes nothing in the list but still unregisters it and tells it;
// clearing lets every member leave in list order, and an empty selection clears to nothing.
TEST_F(MapSelection, RemoveAndClearUnregisterAndTellInOrder)
{
	m_Selection.Select(&m_Army1);
	m_Selection.Select(&m_Army2);
	m_Army3.SetRegistered(true);
	m_Journal.clear();
	m_Selection.Remove(&m_Army3);
	EXPECT_EQ(Members(m_Selection), (std::vector<const CTooltipSource*>{&m_Army1, &m_Army2}));
	EXPECT_FALSE(m_Army3.IsRegistered());
	EXPECT_EQ(m_Journal, Journal{"left army3"});

	m_Journal.clear();
	m_Selection.Clear();
	EXPECT_TRUE(m_Selection.IsEmpty());
	EXPECT_EQ(m_Journal, (Journal{"left army1", "left army2"}));
	EXPECT_FALSE(m_Army1.IsRegistered() || m_Army2.IsRegistered());
	m_Journal.clear();
	m_Selection.Clear();
	EXPECT_TRUE(m_Journal.empty());
}

// A move order reaches the members in the order they joined; a province takes it and does nothing.
TEST_F(MapSelection, SendsMoveOrdersInJoiningOrder)
{
	m_Selection.Select(&m_Army3);
	m_Selection.Select(&m_Army1);
	m_Journal.clear();
	m_Selection.SendMoveOrder(nullptr, false);
	EXPECT_EQ(m_Journal, (Journal{"move army3", "move army1"}));

	m_Selection.Clear();
	m_Selection.Select(&m_Province);
	m_Journal.clear();
	m_Selection.SendMoveOrder(nullptr, true);
	EXPECT_TRUE(m_Journal.empty());
}
