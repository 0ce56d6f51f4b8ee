// The graphics object's picking: the pickable 3D objects, the owners of the 2D objects, the hit list with its ranks,
// and how 2D objects enter and leave the interface tree.
#include "graphics/Graphics.h"

#include <algorithm>
#include <unordered_map>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "graphics/PickHandler.h"
#include "graphics/PickRay.h"
#include "graphics/RenderObject.h"
#include "graphics/Viewport.h"

namespace
{
	// Up to this many drawn objects the owners are matched on the calling thread.
	constexpr size_t SEQUENTIAL_OWNER_LIMIT = 100;
	// A 3D hit nearer than this to the eye does not count; none is farther than the start.
	constexpr float NEAREST_PICK_DISTANCE = 1.0f;
	constexpr float FARTHEST_PICK_DISTANCE = 100000.0f;

	bool ViewportContains(const CViewport& viewport, float x, float y)
	{
		const SViewportRect rect = viewport.GetViewportRect();
		const float left = static_cast<float>(rect.x);
		const float top = static_cast<float>(rect.y);
		return left <= x && x <= left + static_cast<float>(rect.width) && top <= y && y <= top + static_cast<float>(rect.height);
	}

	// The direction under the point in the camera's view space, unit length: hit distances come out in world units.
	SVector3 ViewSpacePickDirection(const CViewport& viewport, float x, float y)
	{
		const SViewportRect rect = viewport.GetViewportRect();
		const CCamera& camera = viewport.GetCamera();
		const SPickRay ray = MakePickRay(camera, x - static_cast<float>(rect.x), y - static_cast<float>(rect.y),
			static_cast<float>(rect.width), static_cast<float>(rect.height));
		return TransformNormal(ray.direction, camera.GetViewMatrix());
	}
}

void CGraphics::AddPickable(CRenderObject* object, CPickHandler* handler)
{
	m_Pickables.PushBack(CPickable{handler, object});
}

bool CGraphics::RemovePickable(const CPickable& entry)
{
	return m_Pickables.RemoveValue(entry);
}

void CGraphics::ClearPickables()
{
	m_Pickables.ListClear();
}

void CGraphics::AddInterfaceOwner(CPickHandler* owner, CRenderObject* object)
{
	const CInterfaceOwner entry{owner, object};
	const auto equal = std::find(m_InterfaceOwners.begin(), m_InterfaceOwners.end(), entry);
	if (equal != m_InterfaceOwners.end() && equal + 1 != m_InterfaceOwners.end())
		m_InterfaceOwners.insert(equal + 1, entry);
	else
		m_InterfaceOwners.push_back(entry);
}

void CGraphics::RemoveInterfaceOwner(const CPickHandler* owner)
{
	std::erase_if(m_InterfaceOwners, [owner](const CInterfaceOwner& entry) { return entry.m_Owner == owner; });
	std::erase_if(m_Hits, [owner](const SPickHit& hit) { return hit.handler == owner; });
}

void CGraphics::ClearInterfaceOwners()
{
	m_InterfaceOwners.clear();
	m_Hits.clear();
}

void CGraphics::GetInterfaceOwners(std::vector<CPickHandler*>& owners) const
{
	// The owner of each object's first registration with a shown owner.
	std::unordered_map<const CRenderObject*, CPickHandler*> firstOwners;
	firstOwners.reserve(m_InterfaceOwners.size());
	for (const CInterfaceOwner& entry : m_InterfaceOwners)
		if (entry.m_Owner->IsShown())
			firstOwners.emplace(entry.m_Object, entry.m_Owner);
	const size_t count = m_Drawn2DObjects.size();
	// Index i stands for the drawn object count - 1 - i: the topmost first.
	std::vector<CPickHandler*> matched(count, nullptr);
	const auto match = [&](size_t begin, size_t end) {
		for (size_t i = begin; i < end; ++i)
		{
			const auto found = firstOwners.find(m_Drawn2DObjects[count - 1 - i]);
			if (found != firstOwners.end())
				matched[i] = found->second;
		}
	};
	if (count <= SEQUENTIAL_OWNER_LIMIT)
		match(0, count);
	else
		tbb::parallel_for(tbb::blocked_range<size_t>(0, count, std::max(count / 4, SEQUENTIAL_OWNER_LIMIT)),
			[&match](const tbb::blocked_range<size_t>& range) { match(range.begin(), range.end()); });
	for (CPickHandler* owner : matched)
		if (owner != nullptr)
			owners.push_back(owner);
}

void CGraphics::DeleteDeferredObjects()
{
	std::vector<CRenderObject*> objects = m_DeferredDeletions.ToVector();
	m_DeferredDeletions.ListClear();
	for (CRenderObject* object : objects)
		delete object;
}

void CGraphics::PickThreeDimensional(float x, float y)
{
	const CPickable* winner = nullptr;
	float best = FARTHEST_PICK_DISTANCE;
	m_Pickables.Lock();
	for (const std::unique_ptr<CViewport>& viewport : m_Viewports)
	{
		if (!ViewportContains(*viewport, x, y))
			continue;
		if (!viewport->GetFlag())
			continue;
		{
			const SVector3 ray = ViewSpacePickDirection(*viewport, x, y);
			for (const CPickable& entry : m_Pickables)
			{
				if (!entry.m_Object->IsShown() || !entry.m_Object->IsVisible(viewport.get()))
					continue;
				const float distance = entry.m_Object->HitTest(x, y, &viewport->GetCamera().GetViewMatrix(), ray, viewport->IsOrthographic());
				if (distance > NEAREST_PICK_DISTANCE && distance < best)
				{
					best = distance;
					winner = &entry;
				}
			}
		}
	}
	// The nearest over every viewport, listed once.
	if (winner != nullptr)
		m_Hits.push_back({winner->m_Handler, winner->m_Object, true});
	m_Pickables.Unlock();
}

void CGraphics::RankHits()
{
	// From the last back: a handler found twice keeps its frontmost rank.
	const std::vector<SPickHit> hits = m_Hits;
	for (int rank = static_cast<int>(hits.size()) - 1; rank >= 0; --rank)
		hits[static_cast<size_t>(rank)].handler->SetPickRank(rank);
}

const std::vector<SPickHit>& CGraphics::Pick(float x, float y)
{
	DeleteDeferredObjects();
	m_Hits.clear();
	SetPickPoint(x, y);
	// Without viewports only the interface can be hit: the front-end's screens have no 3D view.
	PickThreeDimensional(x, y);
	for (auto object = m_UnderPickPoint.rbegin(); object != m_UnderPickPoint.rend(); ++object)
	{
		const auto owner = std::find_if(m_InterfaceOwners.begin(), m_InterfaceOwners.end(),
			[object](const CInterfaceOwner& entry) { return entry.m_Object == *object && entry.m_Owner->IsShown(); });
		if (owner != m_InterfaceOwners.end())
			m_Hits.push_back({owner->m_Owner, owner->m_Object, false});
	}
	RankHits();
	return m_Hits;
}

void CGraphics::HitTestInterface(float x, float y)
{
	SetPickPoint(x, y);
	m_UnderPickPoint.clear();
	m_Drawn2DObjects.clear();
	SMatrix identity;
	SetIdentity(identity);
	for (C2DObject* root : {&m_InterfaceRoot, &m_TopLayerRoot})
		CollectInterfaceObjects(identity, root, false);
}

void CGraphics::RemoveObject(CRenderObject* object, bool deleteLater)
{
	if (object == nullptr)
		return;
	object->Hide();
	const auto owned = std::find(m_Owned2DObjects.begin(), m_Owned2DObjects.end(), object);
	if (owned != m_Owned2DObjects.end())
	{
		object->Detach();
		*owned = m_Owned2DObjects.back();
		m_Owned2DObjects.pop_back();
	}
	// Every registration goes, not only the first: a later object at the same address must not inherit an owner. The
	// passes' lists name the object until the next pass; a later pick or owner query must not find it either.
	std::erase_if(m_InterfaceOwners, [object](const CInterfaceOwner& entry) { return entry.m_Object == object; });
	std::erase(m_UnderPickPoint, object);
	std::erase(m_Drawn2DObjects, object);
	std::erase_if(m_Hits, [object](const SPickHit& hit) { return hit.object == object; });
	if (deleteLater)
		m_DeferredDeletions.InsertBefore(object, m_DeferredDeletions.GetHead());
	else
		DeleteObject(object, nullptr);
}

void CGraphics::AttachToInterface(CRenderObject* object, CRenderObject* parent)
{
	object->Detach();
	object->AttachLast(parent != nullptr ? parent : &m_InterfaceRoot);
}

void CGraphics::InsertInterfaceObject(CRenderObject* object, CRenderObject* anchor)
{
	object->Detach();
	if (anchor == nullptr)
	{
		object->AttachFirst(&m_InterfaceRoot);
		return;
	}
	CRenderObject* before = anchor;
	if (anchor->GetNext() == nullptr && anchor->GetFirstChild() != nullptr)
		before = anchor->GetFirstChild()->GetNext();
	CRenderObject* parent = anchor->GetParent() != nullptr ? anchor->GetParent() : &m_InterfaceRoot;
	if (before == nullptr || before->GetParent() == nullptr)
		object->AttachLast(parent);
	else if (before->GetPrevious() != nullptr)
		object->InsertAfter(before->GetPrevious());
	else
		object->AttachFirst(before->GetParent());
}
