/*
 * Turns the parsed data of an ".x" file into linked frames, mesh containers and an animation
 * controller. LoadMeshHierarchyFromX reads the file, builds the frames recursively through the
 * allocator and then makes the controller, which is given pointers into those frames. While
 * containers are made, the allocator loads their textures and collects the slots for the owner to
 * release. A skinned mesh is set aside as the source, from which GenerateSkinnedMesh makes the
 * mesh that is drawn.
 */
#include "graphics/MeshHierarchyAllocator.h"

#include <algorithm>

#include "core/Log.h"
#include "core/VirtualFileSystem.h"
#include "graphics/AnimationController.h"
#include "graphics/AnimationSet.h"
#include "graphics/MeshPart.h"
#include "graphics/ModelFile.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextureManager.h"

namespace
{
// Tracks and events of a loaded controller beyond its sets.
constexpr uint32_t HIERARCHY_MIN_TRACKS = 2;
constexpr uint32_t HIERARCHY_MAX_EVENTS = 30;

// Shared by all hierarchies of the program, so the fallback to software skinning is logged once
// and not for each mesh.
bool g_InfluencesLogged = false;

// Null for a mesh without skin weights, which makes CreateMeshContainer keep the mesh as it is.
std::unique_ptr<CSkinInfo> MakeSkinInfo(const SXMeshData& data)
{
	if (data.skin.empty())
		return nullptr;
	std::vector<CSkinInfo::SBone> bones;
	for (const SXSkinWeights& weights : data.skin)
		bones.push_back({weights.frameName, weights.offset, weights.vertices, weights.weights});
	return std::make_unique<CSkinInfo>(static_cast<uint32_t>(data.positions.size()), std::move(bones));
}

// Builds a frame with its meshes and, by recursion, its whole subtree.
std::unique_ptr<CMeshFrame> BuildHierarchyFrame(const SXFrameData& data, CMeshHierarchyAllocator& allocator)
{
	std::unique_ptr<CMeshFrame> frame = allocator.CreateFrame(data.name);
	frame->transformation = data.transform;
	// Points at the link to fill next: first the frame's own, then the next of the container just
	// made. This appends in the file's order without a special case for the first; the children
	// below are chained the same way through sibling.
	std::unique_ptr<CMeshContainer>* container = &frame->meshContainer;
	for (const SXMeshData& mesh : data.meshes)
	{
		*container = allocator.CreateMeshContainer(mesh.name, CXMesh::FromData(mesh, CXMesh::MESH_MANAGED), mesh.materials, MakeSkinInfo(mesh));
		container = &(*container)->next;
	}
	std::unique_ptr<CMeshFrame>* child = &frame->firstChild;
	for (const SXFrameData& childData : data.children)
	{
		*child = BuildHierarchyFrame(childData, allocator);
		child = &(*child)->sibling;
	}
	return frame;
}

// The controller gets the address of each frame's own matrix, so the frames must not be destroyed
// while it still uses them. Unnamed frames are skipped, but their children are still visited.
void RegisterFrameOutputs(CMeshFrame* frame, CAnimationController& controller)
{
	for (; frame != nullptr; frame = frame->sibling.get())
	{
		if (!frame->name.empty())
			controller.RegisterAnimationOutput(frame->name, &frame->transformation);
		RegisterFrameOutputs(frame->firstChild.get(), controller);
	}
}

// Counts the frame, its later siblings and everything below them; a root with two childless
// children gives 1 + 2 = 3.
uint32_t CountFrames(const CMeshFrame* frame)
{
	uint32_t count = 0;
	for (; frame != nullptr; frame = frame->sibling.get())
		count += 1 + CountFrames(frame->firstChild.get());
	return count;
}

std::unique_ptr<CAnimationController> BuildController(const SXFileData& file, CMeshFrame& root)
{
	if (file.animationSets.empty())
		return nullptr;
	const uint32_t sets = static_cast<uint32_t>(file.animationSets.size());
	// There is a track for each set but at least two: one set gives 2 tracks, five sets give 5.
	auto controller = std::make_unique<CAnimationController>(CountFrames(&root), sets, std::max(sets, HIERARCHY_MIN_TRACKS), HIERARCHY_MAX_EVENTS);
	RegisterFrameOutputs(&root, *controller);
	for (const SXAnimationSetData& set : file.animationSets)
		controller->RegisterAnimationSet(std::make_shared<CAnimationSet>(set, file.ticksPerSecond));
	// Set 0 exists here, because a file without sets has already returned.
	controller->SetTrackAnimationSet(0, 0);
	controller->SetTrackEnable(0, true);
	return controller;
}
}

CMeshHierarchyAllocator::CMeshHierarchyAllocator(CShaderEffect* effect, CTextureManager* textures, std::string folder, uint32_t maxBlendMatrices)
	: m_Effect(effect)
	, m_Textures(textures)
	, m_Folder(std::move(folder))
	, m_MaxBlendMatrices(maxBlendMatrices)
{
}

std::unique_ptr<CMeshFrame> CMeshHierarchyAllocator::CreateFrame(const std::string& name) const
{
	auto frame = std::make_unique<CMeshFrame>();
	frame->name = name;
	return frame;
}

std::unique_ptr<CMeshContainer> CMeshHierarchyAllocator::CreateMeshContainer(const std::string& name, std::unique_ptr<CXMesh> mesh,
	std::vector<SXMaterial> materials, std::unique_ptr<CSkinInfo> skinInfo)
{
	auto container = std::make_unique<CMeshContainer>();
	container->name = name;
	container->mesh = std::move(mesh);
	container->materials = std::move(materials);
	// Keeps the list from being empty; a mesh without materials is drawn with one of white diffuse
	// colour.
	if (container->materials.empty())
		container->materials.emplace_back().material.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
	// Sized before loading, since LoadMaterialTexture writes by the material's index and leaves
	// null where nothing is loaded.
	container->textures.assign(container->materials.size(), nullptr);
	for (size_t i = 0; i < container->materials.size(); ++i)
		LoadMaterialTexture(*container, i);
	if (skinInfo != nullptr)
	{
		// The original mesh must move to sourceMesh before the conversion, which reads it there
		// and puts its result into the emptied mesh.
		container->skinInfo = std::move(skinInfo);
		container->sourceMesh = std::move(container->mesh);
		for (uint32_t bone = 0; bone < container->skinInfo->GetNumBones(); ++bone)
			container->boneOffsets.push_back(container->skinInfo->GetBoneOffsetMatrix(bone));
		GenerateSkinnedMesh(*container, m_MaxBlendMatrices);
	}
	return container;
}

void CMeshHierarchyAllocator::LoadMaterialTexture(CMeshContainer& container, size_t material)
{
	SXMaterial& record = container.materials[material];
	const std::string path = m_Folder + record.textureFile;
	// Without a name, a texture manager or the file, the name is cleared and the texture stays
	// null.
	if (record.textureFile.empty() || m_Textures == nullptr || !CVirtualFileSystem::FileExists(path))
	{
		record.textureFile.clear();
		return;
	}
	m_LastDiffuse = m_Textures->LoadTexture(path, true, false);
	// Each load is recorded, even of a texture met before, so that the owner can release as often
	// as was loaded.
	m_LoadedSlots.push_back(m_LastDiffuse);
	container.textures[material] = m_Textures->GetTextureByName(path);
	// From here on the material carries the path with the folder, no longer the name from the
	// model file.
	record.textureFile = path;
	// This texture only reports its size; the return leaves the effect's textures as they were.
	if (GetFileNamePart(path) == "text.tga")
	{
		int width = 0;
		int height = 0;
		m_Textures->GetTextureSizeByName(path, width, height);
		m_TextWidth = static_cast<uint16_t>(width);
		m_TextHeight = static_cast<uint16_t>(height);
		return;
	}
	if (m_Effect == nullptr)
		return;
	const std::string normalMap = CMeshPart::NormalMapName(path);
	// The normal map is loaded only for an effect that has "tex1", and only when a name could be
	// derived from the path.
	if (const EffectHandle tex1 = m_Effect->GetParameterByName(0, "tex1"); tex1 != 0 && !normalMap.empty())
	{
		m_LastNormal = m_Textures->LoadTexture(normalMap, true, false);
		m_LoadedSlots.push_back(m_LastNormal);
		m_Effect->SetTexture(tex1, m_Textures->GetTexture(m_LastNormal));
	}
	if (const EffectHandle tex0 = m_Effect->GetParameterByName(0, "tex0"))
		m_Effect->SetTexture(tex0, m_Textures->GetTexture(m_LastDiffuse));
}

void GenerateSkinnedMesh(CMeshContainer& container, uint32_t maxBlendMatrices)
{
	if (container.skinInfo == nullptr)
		return;
	// Old results are dropped and the conversion starts from sourceMesh again, so the function can
	// be repeated on a container.
	container.mesh.reset();
	container.boneCombinations.clear();
	const RenderResult result = container.skinInfo->ConvertToBlendedMesh(*container.sourceMesh, CXMesh::MESH_MANAGED,
		CMeshHierarchyAllocator::MAX_INFLUENCES, container.maxFaceInfluences, container.boneCombinations, container.mesh);
	if (result == RESULT_TOO_MANY_INFLUENCES)
	{
		if (!g_InfluencesLogged)
		{
			g_InfluencesLogged = true;
			CLog("AllocateHierarchy", __LINE__, LOG_KERNEL_RELEASE) << "To many influences!! Using software skinning instead!" << std::endl;
		}
		// Empty combinations mark software skinning. The drawn mesh becomes a copy of its own, so
		// that skinning can write to it while sourceMesh keeps the unskinned vertices.
		container.boneCombinations.clear();
		container.mesh = container.sourceMesh->CloneMeshFVF(CXMesh::MESH_MANAGED, container.sourceMesh->GetFVF());
		container.attributeTable = container.mesh->GetAttributeTable();
		return;
	}
	for (const SBoneCombination& combination : container.boneCombinations)
	{
		// Counts the used entries among the first maxFaceInfluences. With 4 entries of which one
		// is NO_BONE the count is 3; a device that blends 2 matrices then needs the
		// software-processing clone.
		const auto bones = std::count_if(combination.boneIds.begin(), combination.boneIds.begin() + container.maxFaceInfluences,
			[](uint32_t bone) { return bone != SBoneCombination::NO_BONE; });
		if (static_cast<uint32_t>(bones) > maxBlendMatrices)
		{
			// One combination over the limit is enough, as the option applies to the whole mesh;
			// the others need no check.
			container.mesh = container.mesh->CloneMeshFVF(container.mesh->GetOptions() | CXMesh::MESH_SOFTWAREPROCESSING, container.mesh->GetFVF());
			return;
		}
	}
}

RenderResult LoadMeshHierarchyFromX(const std::string& fileName, CMeshHierarchyAllocator& allocator, std::unique_ptr<CMeshFrame>& root,
	std::unique_ptr<CAnimationController>& controller)
{
	// Cleared first, so a failed load leaves both null and not the previous model.
	root.reset();
	controller.reset();
	SXFileData file;
	if (!CXFileReader::Load(fileName, file))
		return RESULT_INVALID_DATA;
	// A file of one top-level frame has that frame as its root; otherwise an unnamed root holds them all.
	const bool single = file.root.meshes.empty() && file.root.children.size() == 1;
	root = BuildHierarchyFrame(single ? file.root.children[0] : file.root, allocator);
	// Needs the finished frames, which it counts and whose matrices it registers.
	controller = BuildController(file, *root);
	return RESULT_OK;
}
