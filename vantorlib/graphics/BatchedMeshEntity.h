// A placed model of a "zelmesh" type: drawn in its type's batch, animated through its own animation instance,
// culled by its box and picked by the type's collision mesh or its box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/GfxEntity.h"

class CAnimationInstance;
class CCamera;
class CZelMeshType;

class CBatchedMeshEntity : public CGfxEntity
{
public:
	// An animation instance is made when the type has a skeleton and an animation manager is installed.
	explicit CBatchedMeshEntity(CZelMeshType* type);
	~CBatchedMeshEntity() override;

	// Drawn by the batches, not here.
	void Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t) override {}
	void Show() override;
	void Hide() override;
	void SetVisible(bool visible) override;
	bool IsVisible(const CViewport* viewport) const override;
	// The ray from the eye of the view matrix along the view-space direction: 1 on a hit, -1 otherwise.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool pointMode) override;
	bool QueueForBatch() override { return QueueInBatchRow(0); }

	// Whether the world box lies inside the left, right, top and bottom planes of the camera.
	bool IsBoxInFrustum(const CCamera& camera) const;
	bool QueueInBatchRow(int row);
	// Plays the type's animation of that id here and on the children; false when the type has none.
	bool SetAnimation(const std::string& name);
	// The child is owned from now on and drawn following this entity's world matrix.
	void AttachChild(CBatchedMeshEntity* child);

	CZelMeshType* GetMeshType() const { return m_MeshType; }
	CAnimationInstance* GetAnimationInstance() const { return m_Animation; }
	const CBatchedMeshEntity* GetAttachmentParent() const { return m_AttachmentParent; }
	// Type scale x extra scale x object scale.
	float GetTotalScale() const;
	// Type scale x extra scale: the part of the total scale the world matrix does not carry.
	float GetDrawScale() const;
	// The box around the joints, or the type's, scaled and moved to the entity's place.
	void GetWorldBox(SVector3& low, SVector3& high) const;

private:
	bool HitsCollisionMesh(const SVector3& origin, const SVector3& direction) const;
	bool HitsWorldBox(const SVector3& origin, const SVector3& direction) const;

	CZelMeshType* m_MeshType;
	CAnimationInstance* m_Animation = nullptr;
	CBatchedMeshEntity* m_AttachmentParent = nullptr;
	std::vector<CBatchedMeshEntity*> m_Children;
};
