/*
 * Places a mesh model in the world and tells whether it is on screen, whether a ray hits it and
 * which batch draws it. Culling and the box hit test share GetWorldBox, while HitsCollisionMesh
 * takes the ray into mesh space instead. Entities form a tree through m_Children, and showing,
 * hiding, queueing, animating and deleting a parent all walk down it. m_Animation may stay null
 * for an entity's whole life, so the methods that read it check first.
 */
#include "graphics/BatchedMeshEntity.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "graphics/AnimationInstance.h"
#include "graphics/AnimationManager.h"
#include "graphics/Camera.h"
#include "graphics/EntityBatches.h"
#include "graphics/Viewport.h"
#include "graphics/ZelMeshType.h"

namespace
{
SVector3 BatchSub(const SVector3& a, const SVector3& b)
{
	return {a.x - b.x, a.y - b.y, a.z - b.z};
}

SVector3 BatchCross(const SVector3& a, const SVector3& b)
{
	return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float BatchDot(const SVector3& a, const SVector3& b)
{
	return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Whether the ray crosses the triangle, at any distance along it.
bool RayHitsTriangle(const SVector3& a, const SVector3& b, const SVector3& c, const SVector3& origin, const SVector3& direction)
{
	const SVector3 e = BatchSub(b, a);
	const SVector3 f = BatchSub(c, a);
	const SVector3 p = BatchCross(direction, f);
	const float det = BatchDot(e, p);
	// The determinant nears zero when the ray runs parallel to the triangle, and dividing by it
	// would blow up. Taking its absolute value lets both faces of the triangle count.
	if (std::fabs(det) < 0.0001f)
		return false;
	const SVector3 t = BatchSub(origin, a);
	const float u = BatchDot(t, p) / det;
	if (u < 0.0f || u > 1.0f)
		return false;
	const SVector3 q = BatchCross(t, e);
	const float v = BatchDot(direction, q) / det;
	// u and v are the shares of the edges e and f at the crossing point. For corners (0,0,0),
	// (1,0,0), (0,1,0) and a ray from (0.25,0.25,-1) along +z, det is -1 and u and v are both
	// 0.25, a hit.
	return v >= 0.0f && u + v <= 1.0f;
}

SVector3 RotateBatchRay(const SVector3& v, const SMatrix& m)
{
	// Vectors are rows here, so the translation in row 3 is left out: a direction turns but does
	// not move.
	return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
		v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}
}

CBatchedMeshEntity::CBatchedMeshEntity(CZelMeshType* type)
	: CGfxEntity(type)
	, m_MeshType(type)
{
	if (type->GetSkeleton() != nullptr && GetAnimationManager() != nullptr)
		m_Animation = GetAnimationManager()->CreateInstance(*type->GetSkeleton());
}

CBatchedMeshEntity::~CBatchedMeshEntity()
{
	// Children are owned, so deleting the root deletes the whole tree below it.
	for (CBatchedMeshEntity* child : m_Children)
		delete child;
	if (GetAnimationManager() != nullptr)
		GetAnimationManager()->DestroyInstance(m_Animation);
}

void CBatchedMeshEntity::Show()
{
	CGfxEntity::Show();
	for (CBatchedMeshEntity* child : m_Children)
		child->Show();
}

void CBatchedMeshEntity::Hide()
{
	CGfxEntity::Hide();
	for (CBatchedMeshEntity* child : m_Children)
		child->Hide();
}

void CBatchedMeshEntity::SetVisible(bool visible)
{
	// The base class is named explicitly because this class's own IsVisible returns false for a
	// null viewport. The comparison runs before the base call, so that the instance hears only of
	// changes.
	if (visible != CRenderObject::IsVisible(nullptr) && m_Animation != nullptr)
		m_Animation->SetVisible(visible);
	CGfxEntity::SetVisible(visible);
	for (CBatchedMeshEntity* child : m_Children)
		child->SetVisible(visible);
}

bool CBatchedMeshEntity::IsVisible(const CViewport* viewport) const
{
	return viewport != nullptr && IsBoxInFrustum(viewport->GetCamera());
}

float CBatchedMeshEntity::GetDrawScale() const
{
	return m_MeshType->GetScale() * GetExtraScale();
}

float CBatchedMeshEntity::GetTotalScale() const
{
	return GetDrawScale() * GetScale();
}

void CBatchedMeshEntity::GetWorldBox(SVector3& low, SVector3& high) const
{
	// The animation instance's box is preferred, since it follows the current pose; the type's box
	// stands in when there is no instance or it has no box yet.
	const float* boxLow = m_Animation != nullptr ? m_Animation->GetBoxMin() : nullptr;
	const float* boxHigh = m_Animation != nullptr ? m_Animation->GetBoxMax() : nullptr;
	const SVector4& typeLow = m_MeshType->GetBoundingBoxMin();
	const SVector4& typeHigh = m_MeshType->GetBoundingBoxMax();
	const float typeLowValues[3] = {typeLow.x, typeLow.y, typeLow.z};
	const float typeHighValues[3] = {typeHigh.x, typeHigh.y, typeHigh.z};
	if (boxLow == nullptr)
	{
		boxLow = typeLowValues;
		boxHigh = typeHighValues;
	}
	const float s = GetTotalScale();
	const SMatrix& world = GetWorldMatrix();
	// Only the translation of the world matrix is used, so the box stays aligned to the world axes
	// however the entity is turned. A box from -1 to 1 at scale 2 and place 10 spans 8 to 12.
	low = {boxLow[0] * s + world.m[3][0], boxLow[1] * s + world.m[3][1], boxLow[2] * s + world.m[3][2]};
	high = {boxHigh[0] * s + world.m[3][0], boxHigh[1] * s + world.m[3][1], boxHigh[2] * s + world.m[3][2]};
}

bool CBatchedMeshEntity::IsBoxInFrustum(const CCamera& camera) const
{
	SVector3 low;
	SVector3 high;
	GetWorldBox(low, high);
	for (int plane = CCamera::PLANE_LEFT; plane <= CCamera::PLANE_BOTTOM; ++plane)
	{
		const SPlane& p = camera.GetFrustumPlane(plane);
		// Positive plane values lie outside, so this picks the corner with the smallest value. If
		// even that one is positive, the whole box is outside. With the plane x - 5, a box from 6
		// to 8 gives 1 and is culled, while one from 4 to 8 gives -1 and stays.
		const float x = p.a > 0.0f ? low.x : high.x;
		const float y = p.b > 0.0f ? low.y : high.y;
		const float z = p.c > 0.0f ? low.z : high.z;
		if (p.a * x + p.b * y + p.c * z + p.d > 0.0f)
			return false;
	}
	return true;
}

float CBatchedMeshEntity::HitTest(float, float, const SMatrix* view, const SVector3& ray, bool)
{
	if (view == nullptr)
		return -1.0f;
	const SMatrix inverseView = MatrixInverse(*view);
	// Row 3 of the inverted view matrix is the eye's place in the world.
	const SVector3 origin = {inverseView.m[3][0], inverseView.m[3][1], inverseView.m[3][2]};
	SVector3 direction = RotateBatchRay(ray, inverseView);
	const float length = std::sqrt(BatchDot(direction, direction));
	// Unit length makes the distances in HitsWorldBox world units; a zero ray is left as it is to
	// avoid dividing by zero.
	if (length > 0.0f)
		direction = {direction.x / length, direction.y / length, direction.z / length};
	const bool hit = m_MeshType->GetCollisionIndices().size() > 1 ? HitsCollisionMesh(origin, direction) : HitsWorldBox(origin, direction);
	return hit ? 1.0f : -1.0f;
}

bool CBatchedMeshEntity::HitsCollisionMesh(const SVector3& origin, const SVector3& direction) const
{
	SMatrix scaled;
	SetDiagonal(scaled, GetDrawScale());
	// The last diagonal element must be 1, so that only x, y and z are scaled.
	scaled.m[3][3] = 1.0f;
	// Moving the ray into mesh space once is cheaper than moving every triangle out to the world.
	// The draw scale is used because the world matrix already carries the object scale.
	const SMatrix toLocal = MatrixInverse(MatrixMultiply(scaled, GetWorldMatrix()));
	const SVector3 localOrigin = TransformCoord(origin, toLocal);
	const SVector3 localDirection = RotateBatchRay(direction, toLocal);
	const std::vector<float>& points = m_MeshType->GetCollisionPositions();
	const std::vector<uint16_t>& indices = m_MeshType->GetCollisionIndices();
	auto corner = [&points](uint16_t index) { return SVector3{points[index * 3], points[index * 3 + 1], points[index * 3 + 2]}; };
	// The bound skips an incomplete last triangle: 7 indices give two triangles, at 0 and 3.
	for (size_t i = 0; i + 2 < indices.size(); i += 3)
		if (RayHitsTriangle(corner(indices[i]), corner(indices[i + 1]), corner(indices[i + 2]), localOrigin, localDirection))
			return true;
	return false;
}

bool CBatchedMeshEntity::HitsWorldBox(const SVector3& origin, const SVector3& direction) const
{
	SVector3 low;
	SVector3 high;
	GetWorldBox(low, high);
	const float o[3] = {origin.x, origin.y, origin.z};
	const float d[3] = {direction.x, direction.y, direction.z};
	const float lo[3] = {low.x, low.y, low.z};
	const float hi[3] = {high.x, high.y, high.z};
	float entry = -1e30f;
	float exit = 1e30f;
	for (int axis = 0; axis < 3; ++axis)
	{
		float t1 = (lo[axis] - o[axis]) / d[axis];
		float t2 = (hi[axis] - o[axis]) / d[axis];
		// Going backwards along an axis meets the high side first, so the swap keeps t1 as the
		// entry and t2 as the exit.
		if (d[axis] < 0.0f)
			std::swap(t1, t2);
		// A ray parallel to this pair of sides can only hit if it starts between them; the
		// quotients above are then not used.
		if (d[axis] == 0.0f && (o[axis] < lo[axis] || o[axis] > hi[axis]))
			return false;
		if (d[axis] != 0.0f)
		{
			entry = std::max(entry, t1);
			exit = std::min(exit, t2);
		}
		if (entry > exit)
			return false;
	}
	const float nearDistance = 0.0f;
	const float farDistance = 1000.0f;
	// The stretch inside the box must overlap 0 to 1000. From x = -5 along +x, a box from -1 to 1
	// gives entry 4 and exit 6, a hit; a box wholly behind the origin has a negative exit and
	// misses.
	return farDistance > entry && nearDistance < exit;
}

bool CBatchedMeshEntity::QueueInBatchRow(int row)
{
	// Children are queued before their parent, each in the batch of its own type.
	for (CBatchedMeshEntity* child : m_Children)
		child->QueueInBatchRow(row);
	QueueBatchEntity(row, m_MeshType->GetBatchIndex(), this);
	return true;
}

bool CBatchedMeshEntity::SetAnimation(const std::string& name)
{
	const uint32_t id = HashName(name);
	const CAnimation* animation = m_MeshType->FindAnimation(id);
	// When this type lacks the animation, the children are not asked either. A child's own failure
	// further down does not change the result.
	if (animation == nullptr)
		return false;
	if (m_Animation != nullptr)
		m_Animation->SetAnimation(animation);
	for (CBatchedMeshEntity* child : m_Children)
		child->SetAnimation(name);
	return true;
}

void CBatchedMeshEntity::AttachChild(CBatchedMeshEntity* child)
{
	// Attach a child to one parent and only once, because the destructor deletes every entry of
	// the list.
	child->m_AttachmentParent = this;
	m_Children.push_back(child);
}
