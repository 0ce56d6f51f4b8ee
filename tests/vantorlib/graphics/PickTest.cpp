// The graphics object's pick: the nearest 3D pickable, the owners of the 2D objects under the pointer topmost first,
// the ranks they are told, objects removed for later, and the owners of the drawn objects on worker threads.

#include <memory>
#include <vector>

#include "SceneFixture.h"

#include "graphics/PickHandler.h"
#include "graphics/Viewport.h"

namespace
{
	// A GUI object as the pick sees it: it notes the rank it is told.
	class CRankProbe : public CPickHandler
	{
	public:
		void SetPickRank(int rank) override { m_Rank = rank; }
		bool IsShown() const override { return m_Shown; }

		// Ranks count from 0, so -1 still standing after a pick means that the owner was passed
		// over.
		int m_Rank = -1;
		bool m_Shown = true;
	};

	// A 3D object hit at a fixed distance wherever the ray goes.
	class CDistanceProbe : public C3DObject
	{
	public:
		explicit CDistanceProbe(float distance) : m_Distance(distance) { Show(); }
		float HitTest(float, float, const SMatrix*, const SVector3&, bool) override { return m_Distance; }

		float m_Distance;
	};

	// A 2D object covering a rectangle of the screen; it notes its deletion.
	class CPickBox : public C2DObject
	{
	public:
		// Shown from the start, so when a test later finds the box hidden, the removal did it. The
		// flag behind the pointer must outlive the box.
		CPickBox(uint32_t screen, SRect rect, bool* deleted = nullptr) : C2DObject(screen), m_Rect(rect), m_Deleted(deleted) { Show(); }
		~CPickBox() override
		{
			if (m_Deleted != nullptr)
				*m_Deleted = true;
		}
		float HitTest(float x, float y, const SMatrix*, const SVector3&, bool) override
		{
			// All four edges count as inside: a box of {0, 0, 10, 10} is hit at (10, 10). A miss
			// is 0.
			return m_Rect.left <= x && x <= m_Rect.right && m_Rect.top <= y && y <= m_Rect.bottom ? 1.0f : 0.0f;
		}

		SRect m_Rect;
		bool* m_Deleted;
	};

	class Picking : public CSceneFixture
	{
	protected:
		// Width in the low 16 bits, height in the high 16: 1024 by 768 is 1024 | 768 << 16. The
		// shift binds tighter than the or.
		uint32_t Screen() const { return static_cast<uint32_t>(m_Graphics->GetScreenWidth()) | static_cast<uint32_t>(m_Graphics->GetScreenHeight()) << 16; }

		// Origin and size are packed in the same way, x or width low and y or height high. The
		// camera is the same for each viewport.
		CViewport* AddViewport(uint32_t origin, uint32_t size)
		{
			return m_Graphics->CreateViewport(origin, size, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, 0.8f, 1.0f, 0.5f,
				100.0f, true);
		}

		// A box over the whole screen under the interface root, owned by the owner.
		CPickBox& AddBox(CRankProbe& owner)
		{
			auto& box = m_Boxes.emplace_back(std::make_unique<CPickBox>(Screen(), SRect{0, 0, 2000, 2000}));
			box->AttachLast(&m_Graphics->GetInterfaceRoot());
			m_Graphics->AddInterfaceOwner(&owner, box.get());
			// The reference stays good when the vector grows, because just the pointers move and
			// the box stays where it is on the heap.
			return *box;
		}

		// Reads the hits of the latest pick in their order, so a test must call Pick first.
		std::vector<CPickHandler*> Handlers() const
		{
			std::vector<CPickHandler*> handlers;
			for (const SPickHit& hit : m_Graphics->GetHits())
				handlers.push_back(hit.handler);
			return handlers;
		}

		void TearDown() override
		{
			// Members would otherwise outlive TearDown. The boxes hang under the interface root,
			// so they have to go before the base fixture takes its objects down.
			m_Boxes.clear();
			CSceneFixture::TearDown();
		}

		std::vector<std::unique_ptr<CPickBox>> m_Boxes;
	};
}

TEST_F(Picking, AnEmptyScreenGivesNoHitsAndDeletesTheObjectsRemovedForLater)
{
	AddViewport(0, 1024 | 768 << 16);
	bool deleted = false;
	auto* box = new CPickBox(Screen(), SRect{0, 0, 10, 10}, &deleted);
	box->AttachLast(&m_Graphics->GetInterfaceRoot());
	// With true the graphics object takes over the box and deletes it at the next pick. Until then
	// the pointer may still be used, as the check of IsShown does; after the pick it may not.
	m_Graphics->RemoveObject(box, true);
	EXPECT_FALSE(deleted);
	EXPECT_FALSE(box->IsShown());
	// The point lies inside the removed box, and still there is no hit.
	EXPECT_TRUE(m_Graphics->Pick(5.0f, 5.0f).empty());
	EXPECT_TRUE(deleted);
}

TEST_F(Picking, OnlyTheNearestPickableFartherThanOneUnitIsHit)
{
	AddViewport(0, 1024 | 768 << 16);
	struct SCase
	{
		std::vector<float> distances;
		int winner;
	};
	// The winner is an index into the distances, or -1 for no hit. The first two cases show that
	// the order of adding does not matter, and the last that a distance of exactly 1 is still too
	// near.
	for (const SCase& test : {SCase{{5.0f, 3.0f}, 1}, SCase{{3.0f, 5.0f}, 0}, SCase{{0.5f}, -1}, SCase{{1.0f, 0.5f}, -1}})
	{
		std::vector<std::unique_ptr<CDistanceProbe>> objects;
		// Sized at once, since the pick list keeps pointers to the elements and a growing vector
		// would move them.
		std::vector<CRankProbe> handlers(test.distances.size());
		for (size_t i = 0; i < test.distances.size(); ++i)
		{
			objects.push_back(std::make_unique<CDistanceProbe>(test.distances[i]));
			m_Graphics->AddPickable(objects.back().get(), &handlers[i]);
		}
		const std::vector<SPickHit>& hits = m_Graphics->Pick(100.0f, 100.0f);
		if (test.winner < 0)
			EXPECT_TRUE(hits.empty());
		else
		{
			ASSERT_EQ(hits.size(), 1u);
			// The last field marks a hit on a 3D object.
			EXPECT_EQ(hits[0], (SPickHit{&handlers[test.winner], objects[test.winner].get(), true}));
			EXPECT_EQ(handlers[test.winner].m_Rank, 0);
		}
		// The probes and handlers die with this round, so they must not stay in the list for the
		// next case.
		m_Graphics->ClearPickables();
	}
}

TEST_F(Picking, OwnersComeTopmostFirstAfterThe3DHitWithTheirRanks)
{
	AddViewport(0, 1024 | 768 << 16);
	CRankProbe a, b, c, hidden, model;
	AddBox(a);
	AddBox(b);
	AddBox(c);
	// This owner has the topmost box. It must be left out without using up a rank, so that c below
	// it still gets 0.
	hidden.m_Shown = false;
	AddBox(hidden);
	// Collects the drawn objects under the point. The pick takes its owners from that collection,
	// so this call has to come first.
	m_Graphics->HitTestInterface(50.0f, 50.0f);
	m_Graphics->Pick(50.0f, 50.0f);
	EXPECT_EQ(Handlers(), (std::vector<CPickHandler*>{&c, &b, &a}));
	EXPECT_EQ((std::vector<int>{c.m_Rank, b.m_Rank, a.m_Rank, hidden.m_Rank}), (std::vector<int>{0, 1, 2, -1}));

	CDistanceProbe near(3.0f);
	m_Graphics->AddPickable(&near, &model);
	m_Graphics->Pick(50.0f, 50.0f);
	EXPECT_EQ(Handlers(), (std::vector<CPickHandler*>{&model, &c, &b, &a}));
	// The 3D hit takes rank 0 and moves each owner down by one: c goes from 0 to 1.
	EXPECT_EQ((std::vector<int>{model.m_Rank, c.m_Rank, b.m_Rank, a.m_Rank}), (std::vector<int>{0, 1, 2, 3}));
	m_Graphics->ClearPickables();
}

TEST_F(Picking, AnObjectRemovedForLaterLivesUntilTheNextPickAndLeavesTheRegistrations)
{
	CRankProbe owner;
	bool deleted = false;
	auto* box = new CPickBox(Screen(), SRect{0, 0, 100, 100}, &deleted);
	box->AttachLast(&m_Graphics->GetInterfaceRoot());
	m_Graphics->AddInterfaceOwner(&owner, box);
	// The same pair is registered twice on purpose: one removal must take out both entries.
	m_Graphics->AddInterfaceOwner(&owner, box);
	// Puts the box among the drawn objects, so the empty owner list below shows that the removal
	// reaches that collection or its owners as well.
	m_Graphics->HitTestInterface(10.0f, 10.0f);
	m_Graphics->RemoveObject(box, true);
	EXPECT_FALSE(deleted);
	EXPECT_TRUE(m_Graphics->GetInterfaceOwnerRegistrations().empty());
	std::vector<CPickHandler*> owners;
	m_Graphics->GetInterfaceOwners(owners);
	EXPECT_TRUE(owners.empty());
	m_Graphics->Pick(10.0f, 10.0f);
	EXPECT_TRUE(deleted);
}

TEST_F(Picking, ManyDrawnObjectsGiveTheSameOwnersOnWorkerThreadsAsInOrder)
{
	constexpr int COUNT = 250;
	// Full size from the start, because the registrations keep pointers to the elements.
	std::vector<CRankProbe> owners(COUNT);
	for (int i = 0; i < COUNT; ++i)
	{
		CPickBox& box = AddBox(owners[static_cast<size_t>(i)]);
		// Every fifth object has no owner, every seventh a hidden one, and every third a second owner listed later.
		if (i % 5 == 0)
			m_Graphics->RemoveInterfaceOwner(&owners[static_cast<size_t>(i)]);
		owners[static_cast<size_t>(i)].m_Shown = i % 7 != 0;
		// The second owner counts when the first is hidden or gone. Box 21 has a hidden owner, so
		// it yields owner 22, who also owns box 22 and thus appears twice. The remainder wraps box
		// 249 round to owner 0.
		if (i % 3 == 0)
			m_Graphics->AddInterfaceOwner(&owners[static_cast<size_t>((i + 1) % COUNT)], &box);
	}
	m_Graphics->HitTestInterface(1.0f, 1.0f);
	ASSERT_EQ(m_Graphics->GetDrawnObjects().size(), static_cast<size_t>(COUNT));
	std::vector<CPickHandler*> expected;
	const std::vector<CRenderObject*>& drawn = m_Graphics->GetDrawnObjects();
	// The plain answer, worked out in order: from the last drawn object to the first, the first
	// registration with a shown owner counts. The result from the threads must match it in order
	// too.
	for (auto object = drawn.rbegin(); object != drawn.rend(); ++object)
		for (const CInterfaceOwner& entry : m_Graphics->GetInterfaceOwnerRegistrations())
			if (entry.m_Object == *object && entry.m_Owner->IsShown())
			{
				expected.push_back(entry.m_Owner);
				break;
			}
	std::vector<CPickHandler*> owners2;
	m_Graphics->GetInterfaceOwners(owners2);
	EXPECT_EQ(owners2, expected);
	// 78 of the 250 boxes have an index divisible by 5 or 7. The other 172 keep a shown first
	// owner, so the comparison cannot pass on a nearly empty list.
	EXPECT_GT(expected.size(), 150u);
}

TEST_F(Picking, APointOnTheLowerEdgeOfAViewportBelowTheTopIsInside)
{
	// Origin (0, 100) and size 1024 by 200, so the viewport runs from y 100 to 300. 300 is still
	// inside, while 301 and 99 are out.
	AddViewport(0 | 100 << 16, 1024 | 200 << 16);
	CDistanceProbe object(5.0f);
	CRankProbe handler;
	m_Graphics->AddPickable(&object, &handler);
	EXPECT_EQ(m_Graphics->Pick(500.0f, 300.0f).size(), 1u);
	EXPECT_TRUE(m_Graphics->Pick(500.0f, 301.0f).empty());
	EXPECT_TRUE(m_Graphics->Pick(500.0f, 99.0f).empty());
	m_Graphics->ClearPickables();
}

TEST_F(Picking, ARegistrationFollowsAnEqualOneUnlessThatOneIsLast)
{
	CRankProbe a, b;
	CPickBox x(Screen(), SRect{}), y(Screen(), SRect{});
	m_Graphics->AddInterfaceOwner(&a, &x);
	m_Graphics->AddInterfaceOwner(&b, &y);
	// The list is a, b here. The equal entry is not last, so the new one goes right behind it: a,
	// a, b. For b the equal entry is last, and the new one is simply appended.
	m_Graphics->AddInterfaceOwner(&a, &x);
	m_Graphics->AddInterfaceOwner(&b, &y);
	EXPECT_EQ(m_Graphics->GetInterfaceOwnerRegistrations(),
		(std::vector<CInterfaceOwner>{{&a, &x}, {&a, &x}, {&b, &y}, {&b, &y}}));
	m_Graphics->ClearInterfaceOwners();
}

TEST_F(Picking, ObjectsAreInsertedInFrontOfTheirAnchorOrFirstUnderTheRoot)
{
	C2DObject& root = m_Graphics->GetInterfaceRoot();
	CPickBox first(Screen(), SRect{}), second(Screen(), SRect{}), inserted(Screen(), SRect{}), front(Screen(), SRect{});
	// A null parent stands for the interface root.
	m_Graphics->AttachToInterface(&first, nullptr);
	m_Graphics->AttachToInterface(&second, nullptr);
	m_Graphics->InsertInterfaceObject(&inserted, &second);
	EXPECT_EQ(first.GetNext(), &inserted);
	EXPECT_EQ(inserted.GetNext(), &second);
	m_Graphics->InsertInterfaceObject(&front, nullptr);
	EXPECT_EQ(root.GetFirstChild(), &front);
	EXPECT_EQ(front.GetNext(), &first);
	// An anchor that ends its list and has children: past its first child, or last when that child is alone.
	m_Graphics->AttachToInterface(&inserted, &second);
	// The object moves from the front of the list to its end: first, second, front.
	m_Graphics->InsertInterfaceObject(&front, &second);
	EXPECT_EQ(front.GetParent(), &root);
	EXPECT_EQ(second.GetNext(), &front);
}

// A pickable that takes itself out while the pick asks it is only marked then, and gone afterwards; a deleted object
// leaves the list with it.
TEST_F(Picking, PickablesLeaveDuringAPickAndWithTheirObject)
{
	AddViewport(0, 1024 | 768 << 16);
	class CLeavingProbe : public CDistanceProbe
	{
	public:
		CLeavingProbe(CGraphics& graphics, CPickHandler& handler) : CDistanceProbe(4.0f), m_Graphics(graphics), m_Handler(handler) {}
		float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool ortho) override
		{
			// Runs while the pick walks its list, so the entry cannot simply be erased there. True
			// says that it was found.
			EXPECT_TRUE(m_Graphics.RemovePickable(CPickable{&m_Handler, this}));
			return CDistanceProbe::HitTest(x, y, view, ray, ortho);
		}
		CGraphics& m_Graphics;
		CPickHandler& m_Handler;
	};
	CRankProbe leaving, deleted, staying;
	CLeavingProbe leaver(*m_Graphics, leaving);
	// At distance 2 this would be the nearest hit, so it would win the first pick if its deletion
	// left it in the list.
	auto* doomed = new CDistanceProbe(2.0f);
	CDistanceProbe stayer(6.0f);
	m_Graphics->AddPickable(&leaver, &leaving);
	m_Graphics->AddPickable(doomed, &deleted);
	m_Graphics->AddPickable(&stayer, &staying);
	m_Graphics->DeleteObject(doomed, nullptr);
	// The leaver at 4 still wins over the stayer at 6, because its mark takes effect after this
	// pick. The second pick no longer finds it, and removing it again gives false.
	EXPECT_EQ(m_Graphics->Pick(10.0f, 10.0f), (std::vector<SPickHit>{{&leaving, &leaver, true}}));
	EXPECT_EQ(m_Graphics->Pick(10.0f, 10.0f), (std::vector<SPickHit>{{&staying, &stayer, true}}));
	EXPECT_FALSE(m_Graphics->RemovePickable(CPickable{&leaving, &leaver}));
	m_Graphics->ClearPickables();
}
