// The batch rows of the models drawn in batches, and their drawing once a frame.
//
// Each row holds one entry per registered mesh type with the entities queued for this frame. The map clears row 0
// at the start of a frame, every visible batched entity queues itself, and DrawEntityBatches draws the row:
// per entity the levels its camera distance chooses, switching effects, textures and buffers only when they change.
#pragma once

#include <cstddef>
#include <cstdint>

class CBatchedMeshEntity;
class CCamera;
class CGraphics;
class CRenderDevice;
class CShaderEffect;
class CZelMeshType;

// Called for every part drawn, for the caller's own shader values.
using BatchCallback = void (*)(void* context, CRenderDevice* device, CShaderEffect* effect, const CCamera* camera, int value);

// Adds an entry for the type to each row; answers its index.
int RegisterBatchType(CZelMeshType* type);
void ClearBatchRow(int row);
void QueueBatchEntity(int row, int batchIndex, CBatchedMeshEntity* entity);
void SetBatchCallback(void* context, BatchCallback callback);
// How many entities row 0 holds for the entry.
size_t GetBatchedCount(int batchIndex);
// Draws row 0 seen by the camera with the effects and textures of the graphics object, each effect given the camera
// values of the current viewport's pass; answers how many draw calls it made (none without a current viewport).
int DrawEntityBatches(CGraphics& graphics, CRenderDevice* device, const CCamera& camera);
// Empties every row and forgets the registered types.
void ResetEntityBatches();
