// The opaque mesh parts of a scene pass that draw without an effect, merged: every placed part of one section (the
// scene pass's texture of stage 0) in the same vertex format and tint is moved to its place once, into one buffer of
// its group, and the group is drawn in one call. The buffers are written again only when the parts drawn, their
// places, their tints or the device change, into the last buffers of their group's kind where they fit.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Matrix.h"
#include "graphics/IndexBuffer.h"
#include "graphics/ResourceRef.h"
#include "graphics/VertexBuffer.h"

class CGraphics;
class CMeshPart;
class CRenderDevice;

class CStaticMeshBatch
{
public:
	// Starts gathering the parts of a pass.
	void Begin();
	// Takes the part at its place for the section; false when it cannot be merged (it has an effect, no mesh, or
	// blend weights), and the caller draws it itself. A tint that is not white is blended by the texture factor.
	bool Queue(int section, const CMeshPart& part, const SMatrix& world, bool tinted, uint32_t factor, bool flag);
	// Makes the buffers when the parts gathered differ from those the buffers hold.
	void Prepare(CRenderDevice& device);
	// Draws the section's groups with the world transform left as identity, the stage 0 texture as the caller
	// bound it; answers the draw calls made.
	int DrawSection(CGraphics& graphics, int section) const;
	// Forgets the buffers: a mesh type was loaded or unloaded, so a part's address may now mean another mesh.
	static void InvalidateAll();
	int GetGroupCount() const { return static_cast<int>(m_Groups.size()); }
	// How many times the buffers were made.
	int GetBuildCount() const { return m_Builds; }
	// Whether the parts draw with the alpha of their texture and material alone: no vertex colours, and every
	// tint wholly opaque.
	bool HasOpaqueTints() const { return m_WhollyOpaqueTints; }

private:
	struct SInstance
	{
		int section = 0;
		const CMeshPart* part = nullptr;
		SMatrix world;
		bool tinted = false;
		uint32_t factor = 0;
		bool flag = false;
		bool operator==(const SInstance& other) const;
	};
	struct SGroup
	{
		int section = 0;
		uint32_t fvf = 0;
		uint32_t stride = 0;
		bool tinted = false;
		uint32_t factor = 0;
		bool flag = false;
		bool textured = false;
		// Filled while the group is built and emptied after, keeping their memory for the next build.
		std::vector<uint8_t> vertices;
		std::vector<uint32_t> indices;
		uint32_t vertexCount = 0;
		uint32_t triangleCount = 0;
		CResourceRef<CVertexBuffer> vertexBuffer;
		CResourceRef<CIndexBuffer> indexBuffer;
	};

	void Build(CRenderDevice& device);
	// The group of the instance's kind; a new one takes the memory and buffers of the last build's group of that
	// kind, if there was one.
	SGroup& GroupFor(const SInstance& instance, std::vector<SGroup>& previous);
	static void AppendPart(SGroup& group, const CMeshPart& part, const SMatrix& world);
	static bool Upload(CRenderDevice& device, SGroup& group);

	std::vector<SInstance> m_Queued;
	std::vector<SInstance> m_Built;
	std::vector<SGroup> m_Groups;
	CRenderDevice* m_Device = nullptr;
	uint64_t m_Generation = 0;
	int m_Builds = 0;
	bool m_WhollyOpaqueTints = true;
};
