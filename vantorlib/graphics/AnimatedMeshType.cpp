/*
 * Loads a frame hierarchy with its meshes, poses it and draws or picks it for many entities. Load
 * reads the file, sizes the bone matrices and links each skin's bones to the combined matrices of
 * their frames. UpdateFrameMatrices must run before a draw or a pick, as both read those combined
 * matrices. Drawing walks the frames and sends each mesh down one of three paths: unskinned,
 * blended by bone groups, or skinned on the processor. The posed frames and the bone matrices are
 * scratch state shared by all entities, so only the last pose exists at a time.
 */
#include "graphics/AnimatedMeshType.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/AnimatedMeshEntity.h"
#include "graphics/AnimationController.h"
#include "graphics/AnimationStore.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/ModelFile.h"
#include "graphics/MeshHierarchyAllocator.h"
#include "graphics/MeshPart.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextureManager.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
// Siblings are walked by the loop and children by recursion. A hierarchy without skins gives 0,
// which leaves the bone matrices empty.
uint32_t MostBones(const CMeshFrame* frame)
{
	uint32_t most = 0;
	for (; frame != nullptr; frame = frame->sibling.get())
	{
		for (const CMeshContainer* c = frame->meshContainer.get(); c != nullptr; c = c->next.get())
			if (c->skinInfo != nullptr)
				most = std::max(most, c->skinInfo->GetNumBones());
		most = std::max(most, MostBones(frame->firstChild.get()));
	}
	return most;
}

// The plain vertices of one group of a blended mesh, blended by its bones on the processor.
std::vector<float> BlendGroupVertices(const CXMesh& mesh, const SBoneCombination& group, const std::vector<SMatrix>& matrices)
{
	std::vector<float> out;
	// Eight floats a vertex: position, normal and texture coordinates, the 32-byte stride
	// RenderBlended draws with.
	out.reserve(static_cast<size_t>(group.vertexCount) * 8);
	const int normalAt = CXMesh::NormalOffset(mesh.GetFVF());
	const int texAt = CXMesh::TexCoordOffset(mesh.GetFVF());
	for (uint32_t v = group.vertexStart; v < group.vertexStart + group.vertexCount; ++v)
	{
		const uint8_t* vertex = mesh.GetVertices() + static_cast<size_t>(v) * mesh.GetNumBytesPerVertex();
		float position[3];
		float weights[4];
		float normal[3];
		float uv[2] = {};
		std::memcpy(position, vertex, sizeof(position));
		// The weights follow the three position floats, hence byte 12.
		std::memcpy(weights, vertex + 12, sizeof(weights));
		std::memcpy(normal, vertex + normalAt, sizeof(normal));
		if (texAt >= 0)
			std::memcpy(uv, vertex + texAt, sizeof(uv));
		// With w = 1 the position takes the matrix's translation; with w = 0 the normal is only
		// turned and scaled.
		const SVector4 p{position[0], position[1], position[2], 1.0f};
		const SVector4 n{normal[0], normal[1], normal[2], 0.0f};
		SVector4 sp;
		SVector4 sn;
		// Weight k belongs to the group's matrix k, so the order of the group's bone ids must be
		// kept. For weights 0.75 and 0.25 and x moved to 4 and 8, the blended x is 3 + 2 = 5.
		for (size_t k = 0; k < matrices.size() && k < 4; ++k)
		{
			const SVector4 tp = TransformVector4(p, matrices[k]);
			const SVector4 tn = TransformVector4(n, matrices[k]);
			sp = {sp.x + weights[k] * tp.x, sp.y + weights[k] * tp.y, sp.z + weights[k] * tp.z, 0.0f};
			sn = {sn.x + weights[k] * tn.x, sn.y + weights[k] * tn.y, sn.z + weights[k] * tn.z, 0.0f};
		}
		out.insert(out.end(), {sp.x, sp.y, sp.z, sn.x, sn.y, sn.z, uv[0], uv[1]});
	}
	return out;
}
}

CAnimatedMeshType::CAnimatedMeshType(CEffectManager* effects, CAnimationStore* animationStore)
	: m_Effects(effects)
	, m_AnimationStore(animationStore)
{
}

CAnimatedMeshType::~CAnimatedMeshType()
{
	Unload(nullptr);
}

void CAnimatedMeshType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_XFILE:
		reader.ReadString(m_XFile);
		break;
	case KEYWORD_EFFECT:
		reader.ReadString(m_Effect);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		break;
	case KEYWORD_XANIMATIONFILE:
		reader.ReadString(m_XAnimationFile);
		break;
	default:
		CObjectType::ReadMember(reader, keyword);
		break;
	}
}

void CAnimatedMeshType::Load(CGraphics* graphics)
{
	Load(graphics->GetDevice(), graphics->GetTextureManager());
}

void CAnimatedMeshType::Load(CRenderDevice* device, CTextureManager& textures)
{
	// Must come before the texture manager is replaced: the old slots are released through the
	// manager that loaded them. On a first load there are no slots, so the null manager is not
	// touched.
	Unload(nullptr);
	m_TextTexture = nullptr;
	m_Textures = &textures;
	// The effect has to be loaded before the allocator is made, which is handed the effect found
	// under the key.
	if (!m_EffectFile.empty())
		LoadMeshEffect(*m_Effects, m_EffectFile, m_Effect, device);
	// Without a device no blend matrices are offered to the allocator.
	const uint32_t blendMatrices = device != nullptr ? device->GetDeviceCaps().maxVertexBlendMatrices : 0;
	CMeshHierarchyAllocator allocator(m_Effects->GetEffectByKey(m_Effect), m_Textures, GetFolderPart(m_XFile), blendMatrices);
	const RenderResult result = LoadMeshHierarchyFromX(m_XFile, allocator, m_RootFrame, m_Controller);
	// The slots are taken over before the result is tested, so that textures loaded by a failed
	// read are still released by Unload.
	m_TextureSlots = allocator.GetLoadedSlots();
	if (Failed(result))
		return;
	ComputeBoundingSphere();
	m_TextWidth = allocator.GetTextWidth();
	m_TextHeight = allocator.GetTextHeight();
	// One matrix for each bone of the most heavily boned mesh; smaller meshes use the front of the
	// same array.
	m_BoneMatrices.assign(MostBones(m_RootFrame.get()), SMatrix());
	LinkBones(m_RootFrame.get());
	if (!m_XAnimationFile.empty())
		PlayAnimation(m_XAnimationFile);
}

void CAnimatedMeshType::Unload(CGraphics*)
{
	m_Controller.reset();
	m_RootFrame.reset();
	// Negative slots hold no texture to release. Clearing the list afterwards keeps a second call,
	// such as the destructor's, from releasing a slot twice.
	for (int slot : m_TextureSlots)
		if (slot >= 0)
			m_Textures->ReleaseTexture(slot);
	m_TextureSlots.clear();
}

// Stores pointers to the combined matrices, not copies, so a new pose reaches the skins without
// linking again. The pointers hold only as long as the hierarchy does. A bone name without a frame
// ends the whole walk; bones left without a pointer are handled by FillBoneMatrices.
bool CAnimatedMeshType::LinkBones(CMeshFrame* frame)
{
	for (; frame != nullptr; frame = frame->sibling.get())
	{
		for (CMeshContainer* container = frame->meshContainer.get(); container != nullptr; container = container->next.get())
		{
			if (container->skinInfo == nullptr)
				continue;
			container->boneMatrixPointers.clear();
			for (uint32_t bone = 0; bone < container->skinInfo->GetNumBones(); ++bone)
			{
				// Searches from the root, since a bone may lie anywhere in the hierarchy and not
				// just below the mesh's frame.
				const CMeshFrame* boneFrame = m_RootFrame->Find(container->skinInfo->GetBoneName(bone));
				if (boneFrame == nullptr)
					return false;
				container->boneMatrixPointers.push_back(&boneFrame->combined);
			}
		}
		if (!LinkBones(frame->firstChild.get()))
			return false;
	}
	return true;
}

void CAnimatedMeshType::ComputeBoundingSphere()
{
	// Starts inside out, so the first mesh box replaces both corners.
	SVector3 low{1e30f, 1e30f, 1e30f};
	SVector3 high{-1e30f, -1e30f, -1e30f};
	std::vector<const CMeshFrame*> frames{m_RootFrame.get()};
	bool any = false;
	while (!frames.empty())
	{
		const CMeshFrame* frame = frames.back();
		frames.pop_back();
		// Absent siblings and children are pushed as null too, and dropped here; so is a missing
		// root.
		if (frame == nullptr)
			continue;
		frames.push_back(frame->sibling.get());
		frames.push_back(frame->firstChild.get());
		for (const CMeshContainer* c = frame->meshContainer.get(); c != nullptr; c = c->next.get())
		{
			// RenderSkinned overwrites the drawn mesh with the current pose; the source mesh keeps
			// the vertices as loaded and gives a steady size.
			const CXMesh* mesh = c->sourceMesh != nullptr ? c->sourceMesh.get() : c->mesh.get();
			if (mesh == nullptr || mesh->GetNumVertices() == 0)
				continue;
			SVector3 meshLow;
			SVector3 meshHigh;
			mesh->ComputeBoundingBox(meshLow, meshHigh);
			low = {std::min(low.x, meshLow.x), std::min(low.y, meshLow.y), std::min(low.z, meshLow.z)};
			high = {std::max(high.x, meshHigh.x), std::max(high.y, meshHigh.y), std::max(high.z, meshHigh.z)};
			any = true;
		}
	}
	// Without vertices the sphere stays as it was, instead of being built from the inside-out
	// corners.
	if (!any)
		return;
	m_SphereCentre = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2, 1.0f};
	const float dx = high.x - low.x, dy = high.y - low.y, dz = high.z - low.z;
	// Half the box's diagonal reaches its corners: from (0, 0, 0) to (2, 4, 4) the diagonal is 6,
	// the radius 3 and the centre (1, 2, 2).
	m_SphereRadius = std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
}

CRenderObject* CAnimatedMeshType::CreateInstance()
{
	if (m_Controller != nullptr)
		m_Controller->AdvanceTime(0.0);
	return new CAnimatedMeshEntity(this, m_Textures);
}

bool CAnimatedMeshType::PlayAnimation(const std::string& name)
{
	return m_AnimationStore->Find(name);
}

void CAnimatedMeshType::UpdateFrameMatrices(CMeshFrame* frame, const SMatrix& parent)
{
	for (; frame != nullptr; frame = frame->sibling.get())
	{
		// Vectors are rows, so the frame's own matrix comes first and its parent's after it.
		// Parents must be done before their children. A world matrix passed as the root's parent
		// puts the whole hierarchy in world space, which the draw relies on.
		frame->combined = MatrixMultiply(frame->transformation, parent);
		UpdateFrameMatrices(frame->firstChild.get(), frame->combined);
	}
}

void CAnimatedMeshType::Render(CGraphics*, CRenderDevice* device, const SMatrix*, float, int16_t)
{
	if (device == nullptr)
		return;
	if (CShaderEffect* effect = m_Effects->GetEffectByKey(m_Effect))
	{
		EffectHandle technique = 0;
		// If no technique is valid, the effect keeps the one it had.
		if (!Failed(effect->FindNextValidTechnique(0, &technique)))
			effect->SetTechnique(technique);
	}
	RenderFrame(device, m_RootFrame.get());
}

void CAnimatedMeshType::RenderFrame(CRenderDevice* device, CMeshFrame* frame)
{
	for (; frame != nullptr; frame = frame->sibling.get())
	{
		for (CMeshContainer* container = frame->meshContainer.get(); container != nullptr; container = container->next.get())
			RenderContainer(device, *frame, *container);
		RenderFrame(device, frame->firstChild.get());
	}
}

void CAnimatedMeshType::RenderContainer(CRenderDevice* device, const CMeshFrame& frame, CMeshContainer& container)
{
	if (container.mesh == nullptr)
		return;
	// Without bones the mesh follows its frame alone. Bone groups mean the mesh was prepared for
	// blending; a skin without them is recomputed whole on the processor.
	if (container.skinInfo == nullptr || container.skinInfo->GetNumBones() == 0)
		RenderUnskinned(device, frame, container);
	else if (!container.boneCombinations.empty())
		RenderBlended(device, container);
	else
		RenderSkinned(device, container);
}

void CAnimatedMeshType::SetAttribute(CRenderDevice* device, const CMeshContainer& container, uint32_t attribute)
{
	// An attribute without a material leaves the device's previous material and texture in place.
	if (attribute >= container.materials.size())
		return;
	device->SetMaterial(container.materials[attribute].material);
	device->SetTexture(0, container.textures[attribute]);
}

void CAnimatedMeshType::FillBoneMatrices(const CMeshContainer& container)
{
	for (size_t bone = 0; bone < container.boneOffsets.size() && bone < m_BoneMatrices.size(); ++bone)
	{
		const SMatrix* placed = bone < container.boneMatrixPointers.size() ? container.boneMatrixPointers[bone] : nullptr;
		// The offset takes a vertex from the mesh's space into the bone's, and the bone frame's
		// combined matrix then takes it into the world. A bone that was not linked uses its offset
		// alone.
		m_BoneMatrices[bone] = placed != nullptr ? MatrixMultiply(container.boneOffsets[bone], *placed) : container.boneOffsets[bone];
	}
}

void CAnimatedMeshType::RenderBlended(CRenderDevice* device, CMeshContainer& container)
{
	FillBoneMatrices(container);
	const bool software = (container.mesh->GetOptions() & CXMesh::MESH_SOFTWAREPROCESSING) == CXMesh::MESH_SOFTWAREPROCESSING;
	// The bone matrices hold the world placement already; another world matrix would apply it
	// twice.
	device->SetTransform(TRANSFORM_WORLD, SMatrix());
	// Stands for no attribute yet, so the first group sets its material; neighbouring groups with
	// the same attribute do not set it again.
	uint32_t attribute = UINT32_MAX;
	for (uint32_t group = 0; group < container.boneCombinations.size(); ++group)
	{
		const SBoneCombination& combination = container.boneCombinations[group];
		std::vector<SMatrix> matrices;
		// An id past the array still adds a matrix, an identity, so that the later matrices stay
		// paired with their weights.
		for (uint32_t bone : combination.boneIds)
			matrices.push_back(bone < m_BoneMatrices.size() ? m_BoneMatrices[bone] : SMatrix());
		if (combination.attributeId != attribute)
		{
			attribute = combination.attributeId;
			SetAttribute(device, container, attribute);
		}
		// Each group first tries the vertex program; a mesh marked for software processing, or a
		// bind that fails, goes on to the processor path below.
		if (!software && m_BlendProgram.Bind(device, matrices.data(), static_cast<int>(matrices.size())))
		{
			container.mesh->DrawSubset(device, group);
			continue;
		}
		// A program bound for an earlier group would blend these finished vertices a second time.
		CVertexBlendProgram::Unbind(device);
		const std::vector<float> vertices = BlendGroupVertices(*container.mesh, combination, matrices);
		std::vector<uint32_t> indices(container.mesh->GetIndices().begin() + combination.faceStart * 3,
			container.mesh->GetIndices().begin() + (combination.faceStart + combination.faceCount) * 3);
		// The indices count from the start of the mesh, but the blended copy holds just this
		// group: with vertexStart 100, index 103 becomes 3.
		for (uint32_t& index : indices)
			index -= combination.vertexStart;
		device->SetFVF(CXMesh::PLAIN_FVF);
		device->DrawIndexedPrimitiveUP(PRIMITIVE_TRIANGLELIST, 0, combination.vertexCount, combination.faceCount, indices.data(), FORMAT_INDEX32,
			vertices.data(), 32);
	}
	CVertexBlendProgram::Unbind(device);
}

void CAnimatedMeshType::RenderSkinned(CRenderDevice* device, CMeshContainer& container)
{
	FillBoneMatrices(container);
	device->SetTransform(TRANSFORM_WORLD, SMatrix());
	// Writes the posed vertices into the shared drawn mesh, so it has to run again for each entity
	// before its subsets are drawn.
	container.skinInfo->UpdateSkinnedMesh(m_BoneMatrices.data(), *container.sourceMesh, *container.mesh);
	for (const SAttributeRange& range : container.attributeTable)
	{
		SetAttribute(device, container, range.attributeId);
		container.mesh->DrawSubset(device, range.attributeId);
	}
}

void CAnimatedMeshType::RenderUnskinned(CRenderDevice* device, const CMeshFrame& frame, CMeshContainer& container)
{
	// No bones are involved here, so the frame's combined matrix itself serves as the world
	// matrix.
	device->SetTransform(TRANSFORM_WORLD, frame.combined);
	CShaderEffect* effect = m_Effects->GetEffectByKey(m_Effect);
	// The material's number is also the number of the mesh subset it covers.
	for (uint32_t i = 0; i < container.materials.size(); ++i)
	{
		// The text surface skips the effect and is drawn plainly, with the entity's own texture in
		// place of the file's.
		const bool text = GetFileNamePart(container.materials[i].textureFile) == "text.tga";
		device->SetMaterial(container.materials[i].material);
		if (effect != nullptr && !text)
		{
			effect->SetVector(effect->GetParameterByName(0, "LightDirection"), {0.0f, 0.0f, 1.0f, 1.0f});
			const SMatrix& view = device->GetTransform(TRANSFORM_VIEW);
			const SMatrix& projection = device->GetTransform(TRANSFORM_PROJECTION);
			effect->SetMatrix(effect->GetParameterByName(0, "WorldMatrix"), frame.combined);
			effect->SetMatrix(effect->GetParameterByName(0, "WorldViewProjectionMatrix"), MatrixMultiply(MatrixMultiply(frame.combined, view), projection));
			uint32_t passes = 0;
			effect->Begin(&passes);
			for (uint32_t pass = 0; pass < passes; ++pass)
			{
				effect->BeginPass(pass);
				container.mesh->DrawSubset(device, i);
				effect->EndPass();
			}
			effect->End();
			continue;
		}
		device->SetTexture(0, text ? m_TextTexture : container.textures[i]);
		container.mesh->DrawSubset(device, i);
	}
}

// Tries this frame's first container, then the siblings, then the children, and returns the first
// hit found in that order without comparing distances. A negative result means a miss, so a hit at
// distance 0 still counts.
float CAnimatedMeshType::IntersectFrame(const CMeshFrame* frame, const SMatrix& world, float x, float y, float z, bool pointMode) const
{
	if (frame == nullptr)
		return -1.0f;
	if (frame->meshContainer != nullptr && frame->meshContainer->mesh != nullptr)
	{
		// The ray is taken into the mesh's space instead of moving every vertex into the world.
		const SMatrix inverse = MatrixInverse(MatrixMultiply(frame->combined, world));
		SVector3 origin;
		SVector3 direction{0.0f, 0.0f, 1.0f};
		if (pointMode)
		{
			const SVector3 point = TransformCoord({x, y, 0.0f}, inverse);
			origin = {point.x, point.y, -10.0f};
		}
		else
		{
			// The inverse's translation row is the world origin seen from the mesh. The direction
			// has w = 0, so it is not shifted by the translation.
			origin = {inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]};
			const SVector4 turned = TransformVector4({x, y, z, 0.0f}, inverse);
			direction = {turned.x, turned.y, turned.z};
		}
		const CMeshContainer& container = *frame->meshContainer;
		// The source mesh is tested when there is one, so a skinned model is picked in its unposed
		// shape.
		const CXMesh& mesh = container.sourceMesh != nullptr ? *container.sourceMesh : *container.mesh;
		float distance = 0.0f;
		if (mesh.Intersect(origin, direction, distance))
			return distance;
	}
	const float sibling = IntersectFrame(frame->sibling.get(), world, x, y, z, pointMode);
	return sibling >= 0.0f ? sibling : IntersectFrame(frame->firstChild.get(), world, x, y, z, pointMode);
}

float CAnimatedMeshType::Intersect(const SMatrix& world, float x, float y, float z, bool pointMode) const
{
	return IntersectFrame(m_RootFrame.get(), world, x, y, z, pointMode);
}
