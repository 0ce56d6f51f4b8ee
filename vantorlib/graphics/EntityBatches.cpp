/*
 * Draws the queued models while rebinding as little as it can. The rows and the callback are
 * global to the process, and the queue holds plain pointers, so an entity must live until its row
 * is cleared or no longer drawn. DrawEntityBatches walks row 0 entity by entity; DrawBatchEntity
 * picks the levels, DrawBatchLevel draws their parts, and BindBatchPart compares each part with
 * what SBatchState says is bound. That state lasts for one call, so the first part drawn binds
 * everything it needs.
 */
#include "graphics/EntityBatches.h"

#include <array>
#include <vector>

#include "graphics/AnimationInstance.h"
#include "graphics/BatchedMeshEntity.h"
#include "graphics/Camera.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextureManager.h"
#include "graphics/ZelMeshType.h"

namespace
{
constexpr int BATCH_ROWS = 3;

struct SBatchEntry
{
	CZelMeshType* type = nullptr;
	std::vector<CBatchedMeshEntity*> entities;
};

std::array<std::vector<SBatchEntry>, BATCH_ROWS>& BatchRows()
{
	// Built at the first call, so types can be registered even while other static objects are
	// being constructed.
	static std::array<std::vector<SBatchEntry>, BATCH_ROWS> rows;
	return rows;
}

void* g_BatchContext = nullptr;
BatchCallback g_BatchCallback = nullptr;

// What the drawing of one frame's row has bound so far.
struct SBatchState
{
	CGraphics& graphics;
	CEffectManager& effects;
	CTextureManager& textures;
	CRenderDevice* device;
	const CCamera& camera;
	// Not null exactly while an effect's pass is open.
	CShaderEffect* effect = nullptr;
	EffectHandle technique = 0;
	// Compared by address, so the mesh parts must stay where they are during the drawing.
	const CAssetMeshPart* previous = nullptr;
	// Whether the open effect already has the bones of the current entity.
	bool bonesSet = false;
	std::vector<SMatrix> bones;
	int draws = 0;
};

void EndBatchEffect(SBatchState& state)
{
	// Nothing is open before the first part is bound, or when no part was drawn at all.
	if (state.effect == nullptr)
		return;
	state.effect->EndPass();
	state.effect->End();
	state.effect = nullptr;
}

void BindBatchTexture(SBatchState& state, const char* name, int slot)
{
	if (slot == -1)
		return;
	state.effect->SetTexture(state.effect->GetParameterByName(0, name), state.textures.GetTexture(slot));
}

// Binds what the part needs that differs from the part drawn before; false for a part without effect.
bool BindBatchPart(SBatchState& state, const CAssetMeshPart& part)
{
	// The callback is skipped along with the binding, so a part drawn for several entities in a
	// row calls it once.
	if (&part == state.previous)
		return true;
	// Tested before any state changes: a part without effect leaves the earlier binding whole, and
	// previous still tells the truth.
	CShaderEffect* effect = part.effect >= 1 ? state.effects.GetEffect(part.effect) : nullptr;
	if (effect == nullptr)
		return false;
	// A change of technique alone also closes the pass, since the technique is chosen before
	// Begin.
	if (effect != state.effect || part.technique != state.technique)
	{
		EndBatchEffect(state);
		state.effect = effect;
		state.technique = part.technique;
		effect->SetTechnique(part.technique);
		uint32_t passes = 0;
		effect->Begin(&passes);
		effect->BeginPass(0);
		state.graphics.SetCameraParameters(*effect, state.camera, *state.graphics.GetCurrentViewport());
		// The newly opened effect has not been given this entity's bones, even if the one before
		// had them.
		state.bonesSet = false;
	}
	BindBatchTexture(state, "tex0", part.diffuse);
	BindBatchTexture(state, "tex1", part.specular);
	BindBatchTexture(state, "tex2", part.normal);
	if (g_BatchCallback != nullptr)
		g_BatchCallback(g_BatchContext, state.device, effect, &state.camera, 0);
	state.device->SetVertexDeclaration(part.declaration.Get());
	state.device->SetIndices(part.indices.Get());
	state.device->SetStreamSource(0, part.vertices.Get(), 0, static_cast<uint32_t>(part.stride));
	if (part.skin)
		state.device->SetStreamSource(1, part.skin.Get(), 0, 16);
	state.previous = &part;
	return true;
}

// The entity's world matrix drawn with its scale in the homogeneous coordinate, followed up its attachments.
SMatrix BatchWorldMatrix(const CBatchedMeshEntity& entity)
{
	// With row vectors, dividing the translation by s and setting w to 1 / s scales the model by s
	// once w is divided out. For scale 2 and translation 10 the row holds 5 and w 0.5: a point at
	// x = 1 becomes 1 + 5 = 6, and 6 / 0.5 = 12 = 2 * 1 + 10. The scale must not be 0.
	SMatrix world = entity.GetWorldMatrix();
	const float s = entity.GetDrawScale();
	for (int axis = 0; axis < 3; ++axis)
		world.m[3][axis] /= s;
	world.m[3][3] = 1.0f / s;
	for (const CBatchedMeshEntity* parent = entity.GetAttachmentParent(); parent != nullptr; parent = parent->GetAttachmentParent())
		world = MatrixMultiply(world, parent->GetWorldMatrix());
	return world;
}

void DrawBatchLevel(SBatchState& state, const std::vector<CAssetMeshPart>& level, const SMatrix& world, const CAnimationInstance* animation)
{
	for (const CAssetMeshPart& part : level)
	{
		if (!BindBatchPart(state, part))
			continue;
		// Set for every draw, because the part may still be bound from another entity.
		state.effect->SetMatrix(part.worldMatrix, world);
		if (animation != nullptr && !state.bonesSet)
		{
			state.effect->SetMatrixArray(part.bones, state.bones.data(), static_cast<uint32_t>(state.bones.size()));
			state.bonesSet = true;
		}
		state.effect->CommitChanges();
		state.device->DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, 0, static_cast<uint32_t>(part.vertexCount), 0,
			static_cast<uint32_t>(part.triangleCount));
		++state.draws;
	}
}

void DrawBatchEntity(SBatchState& state, const CBatchedMeshEntity& entity)
{
	const CZelMeshType& type = *entity.GetMeshType();
	const auto& levels = type.GetLevels();
	const auto& thresholds = type.GetLodThresholds();
	// Depth writing is switched off only if it was on, so the restore below never turns it on for
	// a caller who had it off.
	const bool depthOff = entity.IsTransparent() && state.device->GetRenderState(RS_ZWRITEENABLE) != 0;
	if (depthOff)
		state.device->SetRenderState(RS_ZWRITEENABLE, 0);
	const CAnimationInstance* animation = entity.GetAnimationInstance();
	state.bonesSet = false;
	if (animation != nullptr)
	{
		state.bones.resize(static_cast<size_t>(animation->GetJointCount()));
		// Each joint takes 16 floats row by row: for joint 2 and i = 6, float 38 goes to m[1][2].
		for (size_t joint = 0; joint < state.bones.size(); ++joint)
			for (int i = 0; i < 16; ++i)
				state.bones[joint].m[i / 4][i % 4] = animation->GetFinalMatrices()[joint * 16 + i];
	}
	const SMatrix world = BatchWorldMatrix(entity);
	const SVector3& eye = state.camera.GetEye();
	const float dx = eye.x - world.m[3][0], dy = eye.y - world.m[3][1], dz = eye.z - world.m[3][2];
	const float distance = dx * dx + dy * dy + dz * dz;
	// The last threshold reached wins, so they should ascend, and they are compared with a squared
	// value, no root being taken. With thresholds 0, 100 and 400, a distance of 150 picks level 1;
	// below the first threshold level stays -1.
	int level = -1;
	for (size_t i = 0; i < thresholds.size(); ++i)
		if (distance >= thresholds[i])
			level = static_cast<int>(i);
	if (level != -1 && static_cast<size_t>(level) < levels.size())
		DrawBatchLevel(state, levels[level], world, animation);
	// With more levels than thresholds the last level is drawn at any distance, on top of the
	// chosen one. It is not drawn twice, since the chosen index is below the number of thresholds.
	if (thresholds.size() < levels.size())
		DrawBatchLevel(state, levels.back(), world, animation);
	if (depthOff)
		state.device->SetRenderState(RS_ZWRITEENABLE, 1);
}
}

int RegisterBatchType(CZelMeshType* type)
{
	// Every row gets the entry, so one index fits them all and the size of row 0 gives it.
	// Registering a type twice makes two entries.
	for (std::vector<SBatchEntry>& row : BatchRows())
		row.push_back({type, {}});
	return static_cast<int>(BatchRows()[0].size()) - 1;
}

void ClearBatchRow(int row)
{
	// Only the entities go; the entries stay, which keeps the registered indices valid.
	for (SBatchEntry& entry : BatchRows()[row])
		entry.entities.clear();
}

void QueueBatchEntity(int row, int batchIndex, CBatchedMeshEntity* entity)
{
	std::vector<SBatchEntry>& entries = BatchRows()[row];
	// An index outside the entries is ignored, but the row must be 0 to 2.
	if (batchIndex >= 0 && static_cast<size_t>(batchIndex) < entries.size())
		entries[batchIndex].entities.push_back(entity);
}

void SetBatchCallback(void* context, BatchCallback callback)
{
	g_BatchContext = context;
	g_BatchCallback = callback;
}

size_t GetBatchedCount(int batchIndex)
{
	// The index must be one RegisterBatchType gave since the last reset; it is not checked.
	return BatchRows()[0][batchIndex].entities.size();
}

int DrawEntityBatches(CGraphics& graphics, CRenderDevice* device, const CCamera& camera)
{
	if (device == nullptr || graphics.GetCurrentViewport() == nullptr)
		return 0;
	SBatchState state{graphics, graphics.GetEffectManager(), graphics.GetTextureManager(), device, camera, nullptr, 0, nullptr, false, {}, 0};
	for (const SBatchEntry& entry : BatchRows()[0])
		for (const CBatchedMeshEntity* entity : entry.entities)
			if (entity->IsShown())
				DrawBatchEntity(state, *entity);
	// The loop leaves the last effect's pass open for the next part, so it is closed here.
	EndBatchEffect(state);
	return state.draws;
}

void ResetEntityBatches()
{
	// Indices given out before no longer hold, and registration starts again at 0.
	for (std::vector<SBatchEntry>& row : BatchRows())
		row.clear();
}
