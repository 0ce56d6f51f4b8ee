/*
 * Merges placed mesh parts on the processor into shared vertex and index buffers, so that many
 * small draws become one per group. A pass calls Begin, then Queue for its parts, then Prepare,
 * and after that DrawSection for its sections. Prepare compares the queued list with the one last
 * built and calls Build only when they, the device or the global generation differ. Build sorts
 * the instances into groups through GroupFor, appends their transformed geometry with AppendPart
 * and sends it to the device with Upload.
 */
#include "graphics/StaticMeshBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/Graphics.h"
#include "graphics/MeshPart.h"
#include "graphics/RenderDevice.h"
#include "graphics/XMesh.h"

namespace
{
// Bumped whenever a mesh type loads or unloads; a batch built under another value builds again.
uint64_t g_StaticMeshGeneration = 1;

// Goes through memcpy because the point sits at some byte offset within a raw vertex, where a cast
// pointer would break the aliasing rules.
void WritePoint(uint8_t* at, const SVector3& point)
{
	std::memcpy(at, &point, sizeof(point));
}

SVector3 ReadPoint(const uint8_t* at)
{
	SVector3 point;
	std::memcpy(&point, at, sizeof(point));
	return point;
}

// The matrix that turns normals as the world matrix turns points: the transposed inverse, so that a stretched model's
// normals stay square to its faces.
SMatrix NormalMatrix(const SMatrix& world)
{
	// A model stretched by 2 along x gets its normals' x multiplied by 0.5. Only the 3 by 3 part
	// is filled, since a direction takes no translation.
	const SMatrix inverse = MatrixInverse(world);
	SMatrix normals;
	for (int row = 0; row < 3; ++row)
		for (int column = 0; column < 3; ++column)
			normals.m[row][column] = inverse.m[column][row];
	return normals;
}

// The normal given back its length of 1, which a scaled model's turn changed; a zero normal stays.
SVector3 Renormalised(const SVector3& normal)
{
	const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
	return length > 0.0f ? SVector3{normal.x / length, normal.y / length, normal.z / length} : normal;
}
}

bool CStaticMeshBatch::SInstance::operator==(const SInstance& other) const
{
	// The matrices are compared bit by bit, so 0.0 and -0.0 count as different, which costs at
	// most an extra build. Parts are compared by address, not by content.
	return section == other.section && part == other.part && tinted == other.tinted && factor == other.factor && flag == other.flag
		&& std::memcmp(&world, &other.world, sizeof(world)) == 0;
}

void CStaticMeshBatch::InvalidateAll()
{
	++g_StaticMeshGeneration;
}

void CStaticMeshBatch::Begin()
{
	// Only the queue is emptied; m_Built and the groups stay, so that an unchanged pass can reuse
	// them.
	m_Queued.clear();
}

bool CStaticMeshBatch::Queue(int section, const CMeshPart& part, const SMatrix& world, bool tinted, uint32_t factor, bool flag)
{
	// Blend weights rule a part out because AppendPart moves all its vertices by a single matrix.
	if (part.GetEffect() != nullptr || part.GetMesh() == nullptr || CXMesh::BlendWeightCount(part.GetMesh()->GetFVF()) != 0)
		return false;
	// Factor and flag are zeroed for an untinted part, so two such parts queued with factors 5 and
	// 9 still share a group, and a changing unused factor causes no build.
	m_Queued.push_back(SInstance{section, &part, world, tinted, tinted ? factor : 0, tinted && flag});
	return true;
}

void CStaticMeshBatch::Prepare(CRenderDevice& device)
{
	// The order of the queue counts too: the same parts gathered in another order are built again.
	if (&device != m_Device || m_Generation != g_StaticMeshGeneration || m_Queued != m_Built)
		Build(device);
}

int CStaticMeshBatch::DrawSection(CGraphics& graphics, int section) const
{
	CRenderDevice& device = *graphics.GetDevice();
	// The buffers belong to the device they were built on, so nothing is drawn on another one.
	if (&device != m_Device)
		return 0;
	int draws = 0;
	for (const SGroup& group : m_Groups)
	{
		if (group.section != section || !group.vertexBuffer || !group.indexBuffer)
			continue;
		// The transform is set just before the first draw, so a section without drawable groups
		// leaves the device state untouched. Identity is right because the vertices are already in
		// world space.
		if (draws == 0)
		{
			SMatrix identity;
			SetIdentity(identity);
			device.SetTransform(TRANSFORM_WORLD, identity);
		}
		if (group.tinted)
			graphics.SetTextureFactorBlend(group.factor, group.flag, group.textured);
		device.SetFVF(group.fvf);
		device.SetStreamSource(0, group.vertexBuffer.Get(), 0, group.stride);
		device.SetIndices(group.indexBuffer.Get());
		device.DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, 0, group.vertexCount, 0, group.triangleCount);
		// The tint stages are reset after each tinted group, so that its factor does not carry
		// over into the next one.
		if (group.tinted)
			graphics.ResetTextureStages();
		++draws;
	}
	return draws;
}

void CStaticMeshBatch::Build(CRenderDevice& device)
{
	// While the camera moves the parts in view change every frame: the groups of the last build lend their memory and
	// buffers to the new ones, so that a build copies into stores it already has rather than making new ones.
	std::vector<SGroup> previous = std::move(m_Groups);
	m_Groups.clear();
	// Buffers made on another device cannot be written or drawn on this one, so they are dropped,
	// not lent.
	if (m_Device != &device)
		previous.clear();
	m_Device = &device;
	m_Generation = g_StaticMeshGeneration;
	m_Built = m_Queued;
	++m_Builds;
	m_Groups.reserve(previous.size());
	// The reference from GroupFor is used up before the next call, which may add a group and move
	// the others in memory.
	for (const SInstance& instance : m_Built)
		AppendPart(GroupFor(instance, previous), *instance.part, instance.world);
	// Alpha comes from the texture, the material and the tint alone without a colour in the vertices.
	m_WhollyOpaqueTints = std::all_of(m_Groups.begin(), m_Groups.end(),
		[](const SGroup& group) { return (group.fvf & FVF_DIFFUSE) == 0 && (!group.tinted || (group.factor >> 24) == 0xFF); });
	for (SGroup& group : m_Groups)
	{
		if (!Upload(device, group))
		{
			// A group that failed to upload stays in the list without buffers, and DrawSection
			// passes over it.
			group.vertexBuffer.Reset();
			group.indexBuffer.Reset();
		}
		// The counts have to be taken before the arrays are cleared, and they, not the buffer
		// sizes, limit the draw.
		group.vertexCount = static_cast<uint32_t>(group.vertices.size() / group.stride);
		group.triangleCount = static_cast<uint32_t>(group.indices.size() / 3);
		group.vertices.clear();
		group.indices.clear();
	}
}

CStaticMeshBatch::SGroup& CStaticMeshBatch::GroupFor(const SInstance& instance, std::vector<SGroup>& previous)
{
	const CXMesh& mesh = *instance.part->GetMesh();
	const uint32_t fvf = mesh.GetFVF();
	const uint32_t stride = mesh.GetNumBytesPerVertex();
	// Everything that one draw call fixes for all its vertices has to match: the section, the
	// vertex layout and the tint.
	const auto sameKind = [&](const SGroup& group) {
		return group.section == instance.section && group.fvf == fvf && group.stride == stride && group.tinted == instance.tinted &&
			group.factor == instance.factor && group.flag == instance.flag;
	};
	for (SGroup& group : m_Groups)
		if (sameKind(group))
			return group;
	// The last build left its groups' memory empty.
	const auto kept = std::find_if(previous.begin(), previous.end(), sameKind);
	SGroup& group = kept != previous.end() ? m_Groups.emplace_back(std::move(*kept)) : m_Groups.emplace_back();
	// Taken out of the list so that a group whose contents have been moved away cannot be found
	// again.
	if (kept != previous.end())
		previous.erase(kept);
	group.section = instance.section;
	group.fvf = fvf;
	group.stride = stride;
	group.tinted = instance.tinted;
	group.factor = instance.factor;
	group.flag = instance.flag;
	group.textured = instance.part->GetTextureSlot(0) != -1;
	return group;
}

void CStaticMeshBatch::AppendPart(SGroup& group, const CMeshPart& part, const SMatrix& world)
{
	const CXMesh& mesh = *part.GetMesh();
	const auto& table = mesh.GetAttributeTable();
	const auto range = std::find_if(table.begin(), table.end(),
		[&part](const SAttributeRange& r) { return r.attributeId == static_cast<uint32_t>(part.GetSubset()); });
	// Leaving on an empty range also ensures that minmax_element below has elements to point at.
	if (range == table.end() || range->faceCount == 0)
		return;
	const std::vector<uint32_t>& indices = mesh.GetIndices();
	const std::size_t first = static_cast<std::size_t>(range->faceStart) * 3;
	const std::size_t count = static_cast<std::size_t>(range->faceCount) * 3;
	if (first + count > indices.size())
		return;
	// Only the span of vertices between the lowest and highest index used is copied, not the whole
	// mesh, which other subsets may share.
	const auto [low, high] = std::minmax_element(indices.begin() + static_cast<std::ptrdiff_t>(first),
		indices.begin() + static_cast<std::ptrdiff_t>(first + count));
	if (*high >= mesh.GetNumVertices())
		return;
	const uint32_t stride = group.stride;
	const auto base = static_cast<uint32_t>(group.vertices.size() / stride);
	const uint8_t* source = mesh.GetVertices() + static_cast<std::size_t>(*low) * stride;
	const std::size_t bytes = static_cast<std::size_t>(*high - *low + 1) * stride;
	const std::size_t start = group.vertices.size();
	group.vertices.insert(group.vertices.end(), source, source + bytes);
	// A negative offset means that the format has no normals, and then only the positions are
	// moved.
	const int normal = CXMesh::NormalOffset(group.fvf);
	const SMatrix normals = NormalMatrix(world);
	for (std::size_t at = start; at < group.vertices.size(); at += stride)
	{
		uint8_t* vertex = group.vertices.data() + at;
		WritePoint(vertex, TransformCoord(ReadPoint(vertex), world));
		if (normal >= 0)
			WritePoint(vertex + normal, Renormalised(TransformNormal(ReadPoint(vertex + normal), normals)));
	}
	const uint32_t shift = *low;
	// Indices are shifted from the mesh to the group. If the part uses vertices 50 to 57 and the
	// group already held 100, index 53 becomes 53 - 50 + 100 = 103. Subtracting cannot wrap, as no
	// index lies below the lowest.
	for (std::size_t index = first; index < first + count; ++index)
		group.indices.push_back(indices[index] - shift + base);
}

bool CStaticMeshBatch::Upload(CRenderDevice& device, SGroup& group)
{
	// A group stays empty when AppendPart turned down all its parts, and then there is nothing to
	// lock or draw.
	if (group.vertices.empty() || group.indices.empty())
		return false;
	const auto vertexBytes = static_cast<uint32_t>(group.vertices.size());
	const auto indexBytes = static_cast<uint32_t>(group.indices.size() * sizeof(uint32_t));
	// The buffers of the kind's last build are written again where the parts fit in them; the draw reads only as
	// many vertices and indices as the build made.
	if (!group.vertexBuffer || group.vertexBuffer->GetDesc().length < vertexBytes)
	{
		group.vertexBuffer.Reset();
		if (Failed(device.CreateVertexBuffer(vertexBytes, USAGE_WRITEONLY, group.fvf, POOL_MANAGED, group.vertexBuffer.Receive())))
			return false;
	}
	// The index buffer is checked separately, so one buffer may be kept while the other is
	// replaced by a larger one.
	if (!group.indexBuffer || group.indexBuffer->GetDesc().length < indexBytes)
	{
		group.indexBuffer.Reset();
		if (Failed(device.CreateIndexBuffer(indexBytes, USAGE_WRITEONLY, FORMAT_INDEX32, POOL_MANAGED, group.indexBuffer.Receive())))
			return false;
	}
	void* vertices = group.vertexBuffer->Lock(0, vertexBytes, 0);
	if (vertices == nullptr)
		return false;
	std::memcpy(vertices, group.vertices.data(), vertexBytes);
	group.vertexBuffer->Unlock();
	void* indices = group.indexBuffer->Lock(0, indexBytes, 0);
	if (indices == nullptr)
		return false;
	std::memcpy(indices, group.indices.data(), indexBytes);
	group.indexBuffer->Unlock();
	return true;
}
