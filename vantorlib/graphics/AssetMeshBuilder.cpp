/*
 * Converts parsed asset trees into what the engine draws, collides with and animates.
 * BuildAssetMeshes visits the mesh nodes, has BuildMeshBuffers check the geometry and create the
 * device buffers, then has BindAssetMaterial pick effect and textures; whether a skin stream was
 * built decides the technique name. ConvertLocators resolves joint names against a skeleton, so
 * ConvertSkeleton has to run before it. ConvertAnimation checks the counts, then reads the joints'
 * channels and after them the samples, which are laid out by those channels. SAssetFloats and
 * SAssetInts are views into the tree, which must outlive them.
 */
#include "graphics/AssetMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/FileException.h"
#include "core/Log.h"
#include "graphics/AnimationManager.h"
#include "graphics/AssetFile.h"
#include "graphics/AssetNode.h"
#include "graphics/EffectManager.h"
#include "graphics/IndexBuffer.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Skeleton.h"
#include "graphics/TextureManager.h"
#include "graphics/VertexBuffer.h"
#include "graphics/VertexDeclaration.h"

namespace
{
const char* const ZEL_MESH_EFFECT = "gfx/FX/zelmesh.fx";
constexpr int ASSET_SKIN_STRIDE = 16;
const char* const ASSET_TEXCOORD_NAMES[4] = {"u0", "u1", "u2", "u3"};

// The values of a property of the kind, with their count; none for a missing property or another kind.
struct SAssetFloats
{
	const float* values = nullptr;
	int count = 0;

	// Reading past the end gives 0, so callers that go through At need no checks for short or
	// missing lists.
	float At(int index) const { return index < count ? values[index] : 0.0f; }
};

struct SAssetInts
{
	const int32_t* values = nullptr;
	int count = 0;

	int32_t At(int index) const { return index < count ? values[index] : 0; }
};

SAssetFloats AssetFloatsOf(const CAssetNode& node, const char* name)
{
	const CAssetProperty* property = node.FindProperty(name);
	if (property == nullptr || property->GetFloats() == nullptr)
		return {};
	return {property->GetFloats(), property->GetCount()};
}

SAssetInts AssetIntsOf(const CAssetNode& node, const char* name)
{
	const CAssetProperty* property = node.FindProperty(name);
	if (property == nullptr || property->GetInts() == nullptr)
		return {};
	return {property->GetInts(), property->GetCount()};
}

const char* AssetTextOf(const CAssetNode& node, const char* name)
{
	const CAssetProperty* property = node.FindProperty(name);
	return property != nullptr ? property->GetText() : nullptr;
}

// A mesh without a material or shader counts as visible geometry; the name has to match exactly,
// case included.
bool IsCollisionMesh(const CAssetNode& mesh)
{
	const CAssetNode* material = mesh.FindChild("material");
	const char* shader = material != nullptr ? AssetTextOf(*material, "shader") : nullptr;
	return shader != nullptr && std::strcmp(shader, "Collision") == 0;
}

// Calls the visitor with every mesh node of every level of every object, in file order.
template <typename Visitor>
void ForEachAssetMesh(const CAssetNode& root, Visitor visit)
{
	for (const CAssetNode& object : root.GetChildren())
	{
		if (object.GetName() != "object")
			continue;
		for (const CAssetNode& level : object.GetChildren())
			for (const CAssetNode& mesh : level.GetChildren())
				if (mesh.GetName() == "mesh")
					visit(level, mesh);
	}
}

// The triangle indices cut to 16 bits, or none with the reason logged when one names no vertex.
bool CutAssetIndices(const SAssetInts& tri, int vertexCount, const std::string& fileName, std::vector<uint16_t>& out)
{
	out.resize(tri.count);
	for (int i = 0; i < tri.count; ++i)
	{
		out[i] = static_cast<uint16_t>(tri.values[i]);
		if (out[i] >= vertexCount)
		{
			CLog("zelassetutil", __LINE__, LOG_VANTOR_ERROR) << "Bad zel mesh triangle index " << tri.values[i] << " of " << vertexCount
				<< " vertices: " << fileName << std::endl;
			out.clear();
			return false;
		}
	}
	return true;
}

template <typename Buffer>
bool FillAssetBuffer(Buffer* buffer, const void* data, size_t bytes)
{
	void* target = buffer->Lock(0, static_cast<uint32_t>(bytes), 0);
	if (target == nullptr)
		return false;
	std::memcpy(target, data, bytes);
	buffer->Unlock();
	return true;
}

CResourceRef<CVertexBuffer> MakeAssetVertexBuffer(CRenderDevice* device, const std::vector<uint8_t>& bytes)
{
	CVertexBuffer* buffer = nullptr;
	if (Failed(device->CreateVertexBuffer(static_cast<uint32_t>(bytes.size()), USAGE_WRITEONLY, 0, POOL_MANAGED, &buffer)))
		return {};
	CResourceRef<CVertexBuffer> held(buffer);
	return FillAssetBuffer(buffer, bytes.data(), bytes.size()) ? held : CResourceRef<CVertexBuffer>();
}

int AssetStride(int components)
{
	// Position, normal and one texture set make 3 + 3 + 2 = 8 floats, 32 bytes; with all parts it
	// is 18 floats, 72 bytes. MakeAssetDeclaration and AssembleAssetVertices have to keep to the
	// same parts in the same order, or the device reads vertices shifted.
	int floats = 3;
	floats += (components & ASSET_NORMAL) ? 3 : 0;
	floats += (components & ASSET_TANGENT) ? 4 : 0;
	for (int set = 0; set < 4; ++set)
		floats += (components & (ASSET_TEXCOORD0 << set)) ? 2 : 0;
	return floats * 4;
}

CResourceRef<CVertexDeclaration> MakeAssetDeclaration(CRenderDevice* device, int components, bool skinned)
{
	std::vector<SVertexElement> elements;
	uint16_t offset = 0;
	// Moves the offset on by each element's size: with a normal but no tangent, the first texture
	// set lands at 24.
	auto add = [&](EDeclType type, EDeclUsage usage, uint8_t index, uint16_t bytes) {
		elements.push_back({0, offset, type, usage, index});
		offset = static_cast<uint16_t>(offset + bytes);
	};
	add(DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0, 12);
	if (components & ASSET_NORMAL)
		add(DECLTYPE_FLOAT3, DECLUSAGE_NORMAL, 0, 12);
	if (components & ASSET_TANGENT)
		add(DECLTYPE_FLOAT4, DECLUSAGE_TANGENT, 0, 16);
	for (uint8_t set = 0; set < 4; ++set)
		if (components & (ASSET_TEXCOORD0 << set))
			add(DECLTYPE_FLOAT2, DECLUSAGE_TEXCOORD, set, 8);
	if (skinned)
	{
		// The skin lives in a second stream with offsets of its own, 4 index bytes and then 3
		// floats, as AssembleAssetSkin writes them.
		elements.push_back({1, 0, DECLTYPE_UBYTE4, DECLUSAGE_BLENDINDICES, 0});
		elements.push_back({1, 4, DECLTYPE_FLOAT3, DECLUSAGE_BLENDWEIGHT, 0});
	}
	CVertexDeclaration* declaration = nullptr;
	if (Failed(device->CreateVertexDeclaration(elements.data(), static_cast<uint32_t>(elements.size()), &declaration)))
		return {};
	return CResourceRef<CVertexDeclaration>(declaration);
}

void CheckAssetTexcoordSizes(const CAssetNode& mesh, const std::string& fileName)
{
	static const int lines[4] = {0, 418, 423, 428};
	const CAssetProperty* first = mesh.FindProperty("u0");
	if (first == nullptr)
		return;
	// A difference is only reported; the mesh is still built and missing coordinates read as 0.
	for (int set = 1; set < 4; ++set)
	{
		const CAssetProperty* other = mesh.FindProperty(ASSET_TEXCOORD_NAMES[set]);
		if (other != nullptr && other->GetCount() != first->GetCount())
			CLog("zelassetutil", lines[set], LOG_VANTOR_ERROR) << "Bad zel mesh uv0 and uv" << set << " differ in size: " << fileName
															  << std::endl;
	}
}

std::vector<uint8_t> AssembleAssetVertices(const CAssetNode& mesh, int components, int vertexCount, int stride)
{
	std::vector<uint8_t> bytes(static_cast<size_t>(vertexCount) * stride);
	const SAssetFloats position = AssetFloatsOf(mesh, "p");
	const SAssetFloats normal = AssetFloatsOf(mesh, "n");
	const SAssetFloats tangent = AssetFloatsOf(mesh, "ta");
	SAssetFloats sets[4];
	for (int set = 0; set < 4; ++set)
		sets[set] = AssetFloatsOf(mesh, ASSET_TEXCOORD_NAMES[set]);
	std::vector<float> vertex;
	for (int v = 0; v < vertexCount; ++v)
	{
		vertex.clear();
		auto take = [&vertex](const SAssetFloats& list, int first, int count) {
			for (int i = 0; i < count; ++i)
				vertex.push_back(list.At(first + i));
		};
		take(position, v * 3, 3);
		if (components & ASSET_NORMAL)
			take(normal, v * 3, 3);
		if (components & ASSET_TANGENT)
			take(tangent, v * 4, 4);
		for (int set = 0; set < 4; ++set)
			if (components & (ASSET_TEXCOORD0 << set))
				take(sets[set], 2 * v < sets[set].count ? v * 2 : sets[set].count, 2);
		std::memcpy(&bytes[static_cast<size_t>(v) * stride], vertex.data(), vertex.size() * sizeof(float));
	}
	return bytes;
}

// The skin stream for every vertex of the mesh; indices beyond the bone array are logged and weigh nothing.
std::vector<uint8_t> AssembleAssetSkin(const SAssetInts& joints, const SAssetFloats& weights, int vertexCount, const std::string& fileName)
{
	std::vector<uint8_t> bytes(static_cast<size_t>(vertexCount) * ASSET_SKIN_STRIDE);
	bool logged = false;
	for (int v = 0; v < vertexCount; ++v)
	{
		uint8_t* out = &bytes[static_cast<size_t>(v) * ASSET_SKIN_STRIDE];
		float w[3] = {};
		for (int k = 0; k < 4; ++k)
		{
			int32_t index = joints.At(4 * v + k);
			// Reported once per mesh; a negative index marks no joint and is left out without a
			// log line.
			if (index >= MAX_SKINNED_JOINTS && !logged)
			{
				CLog("zelassetutil", __LINE__, LOG_VANTOR_ERROR) << "Bad zel mesh joint index " << index << ": " << fileName << std::endl;
				logged = true;
			}
			const bool used = index >= 0 && index < MAX_SKINNED_JOINTS;
			out[k] = used ? static_cast<uint8_t>(index) : 0;
			// The fourth influence keeps its joint byte, but its weight has no place in the 16
			// bytes: 4 for the joints and 3 times 4 for the weights.
			if (k < 3)
				w[k] = used ? weights.At(4 * v + k) : 0.0f;
		}
		std::memcpy(out + 4, w, sizeof(w));
	}
	return bytes;
}
}

// Returns 0 when positions, triangles or an index are unusable, 1 for a mesh without skin stream
// and 2 with one. A buffer the device refuses does not change the result.
int BuildMeshBuffers(const SAssetMeshContext& context, int level, const CAssetNode& mesh, CAssetMeshPart& part)
{
	static const char* const optional[6] = {"n", "ta", "u0", "u1", "u2", "u3"};
	// Clears the bit of each part the file lacks. The shift needs the six component flags to be
	// consecutive bits in the order of the names, starting at ASSET_NORMAL; a new component must
	// keep to that.
	for (int bit = 0; bit < 6; ++bit)
		if (mesh.FindProperty(optional[bit]) == nullptr)
			part.components &= ~(ASSET_NORMAL << bit);
	const SAssetFloats position = AssetFloatsOf(mesh, "p");
	const SAssetInts tri = AssetIntsOf(mesh, "tri");
	if (position.values == nullptr || tri.values == nullptr)
		return 0;
	CheckAssetTexcoordSizes(mesh, context.fileName);
	const int vertexCount = position.count / 3;
	std::vector<uint16_t> indices;
	if (!CutAssetIndices(tri, vertexCount, context.fileName, indices))
		return 0;
	part.stride = AssetStride(part.components);
	part.vertexCount = vertexCount;
	part.triangleCount = tri.count / 3;
	part.vertices = MakeAssetVertexBuffer(context.device, AssembleAssetVertices(mesh, part.components, vertexCount, part.stride));
	CIndexBuffer* indexBuffer = nullptr;
	if (!Failed(context.device->CreateIndexBuffer(static_cast<uint32_t>(indices.size() * 2), USAGE_WRITEONLY, FORMAT_INDEX16, POOL_MANAGED,
			&indexBuffer)))
	{
		part.indices = CResourceRef<CIndexBuffer>(indexBuffer);
		FillAssetBuffer(indexBuffer, indices.data(), indices.size() * 2);
	}
	const CAssetNode* skin = mesh.FindChild("skin");
	const SAssetInts joints = skin != nullptr ? AssetIntsOf(*skin, "ix") : SAssetInts();
	const SAssetFloats weights = skin != nullptr ? AssetFloatsOf(*skin, "w") : SAssetFloats();
	// A skin stream takes a level of 2 or more and both lists; with either missing the mesh is
	// built rigid.
	const bool skinned = level >= 2 && joints.values != nullptr && weights.values != nullptr;
	if (skinned)
		part.skin = MakeAssetVertexBuffer(context.device, AssembleAssetSkin(joints, weights, vertexCount, context.fileName));
	part.declaration = MakeAssetDeclaration(context.device, part.components, skinned);
	return skinned ? 2 : 1;
}

// Expects the effect and texture indices of the part to be reset by the caller, since absent keys
// leave them alone.
void BindAssetMaterial(const SAssetMeshContext& context, const CAssetNode& material, const std::string& suffix, CAssetMeshPart& part)
{
	if (const char* shader = AssetTextOf(material, "shader"))
	{
		// Shader "Plain" with suffix "Skinned" asks for the technique "PlainSkinned", which the
		// effect file has to define.
		part.techniqueName = shader + suffix;
		try
		{
			part.effect = context.effects->LoadEffect(ZEL_MESH_EFFECT, part.techniqueName, context.device);
		}
		catch (const CFileException& exception)
		{
			// The failure ends here, so that a broken effect costs the mesh its effect and not its
			// textures or the whole model.
			CLog("zelassetutil", __LINE__, LOG_VANTOR_ERROR) << exception.GetDescription() << std::endl;
			part.effect = 0;
		}
		if (CShaderEffect* effect = context.effects->GetEffect(part.effect))
		{
			part.technique = effect->GetTechniqueByName(part.techniqueName);
			part.worldMatrix = effect->GetParameterByName(0, "WorldMatrix");
			part.bones = effect->GetParameterByName(0, "matBones");
		}
	}
	int* slots[3] = {&part.diffuse, &part.normal, &part.specular};
	// The keys are those of the material node: "n" is a normal texture here, while in a mesh node
	// it holds the normals.
	const char* keys[3] = {"diff", "n", "spec"};
	for (int i = 0; i < 3; ++i)
		if (const char* texture = AssetTextOf(material, keys[i]))
			*slots[i] = context.textures->LoadTexture(context.folder + texture, true, false);
}

void BuildAssetMeshes(const SAssetMeshContext& context, std::vector<CAssetMeshPart>& parts, std::vector<float>& lodDistances,
	const CAssetNode& root)
{
	parts.clear();
	for (const CAssetNode& object : root.GetChildren())
	{
		if (object.GetName() != "object")
			continue;
		if (object.FindProperty("loddist") != nullptr)
		{
			const SAssetFloats values = AssetFloatsOf(object, "loddist");
			// The last object with distances wins; when no object has any, the caller's list stays
			// as it was. A property of another kind empties the list.
			lodDistances.assign(values.values, values.values + values.count);
		}
	}
	ForEachAssetMesh(root, [&](const CAssetNode& level, const CAssetNode& mesh) {
		if (IsCollisionMesh(mesh))
			return;
		// The part stays in the list even when its buffers cannot be built, so users of the list
		// have to expect parts without geometry. The reference holds for this visit, as nothing
		// else is added meanwhile.
		CAssetMeshPart& part = parts.emplace_back();
		const SAssetInts lod = AssetIntsOf(level, "lod");
		part.lod = lod.values != nullptr ? lod.values[0] : -1;
		if (const CAssetNode* box = mesh.FindChild("aabb"))
		{
			const SAssetFloats low = AssetFloatsOf(*box, "min");
			const SAssetFloats high = AssetFloatsOf(*box, "max");
			for (int axis = 0; axis < 3; ++axis)
			{
				part.boxMin[axis] = low.At(axis);
				part.boxMax[axis] = high.At(axis);
			}
		}
		part.components = ASSET_ALL_COMPONENTS;
		const int built = BuildMeshBuffers(context, 2, mesh, part);
		if (const CAssetNode* material = mesh.FindChild("material"))
		{
			part.effect = part.diffuse = part.normal = part.specular = -1;
			// The suffix follows what was built, not what the file names: a skin without weights
			// gets the plain technique.
			BindAssetMaterial(context, *material, built == 2 ? "Skinned" : "", part);
		}
	});
}

// Takes the first skeleton node with children, in file order, and gives null when there is none or
// it has too many joints.
std::unique_ptr<CSkeleton> ConvertSkeleton(const CAssetNode& root, const std::string& fileName)
{
	const CAssetNode* found = nullptr;
	for (const CAssetNode& object : root.GetChildren())
		for (const CAssetNode& child : object.GetChildren())
		{
			const CAssetNode* skeleton = object.GetName() == "object" ? child.FindChild("skeleton") : nullptr;
			if (found == nullptr && skeleton != nullptr && !skeleton->GetChildren().empty())
				found = skeleton;
		}
	if (found == nullptr)
		return nullptr;
	if (found->GetChildren().size() > static_cast<size_t>(MAX_SKINNED_JOINTS))
	{
		CLog("zelassetutil", __LINE__, LOG_VANTOR_ERROR) << "Bad zel mesh skeleton of " << found->GetChildren().size() << " joints, at most "
														 << MAX_SKINNED_JOINTS << ": " << fileName << std::endl;
		return nullptr;
	}
	std::vector<SSkeletonJoint> joints(found->GetChildren().size());
	for (size_t j = 0; j < joints.size(); ++j)
	{
		const CAssetNode& node = found->GetChildren()[j];
		SSkeletonJoint& joint = joints[j];
		std::strncpy(joint.name, node.GetName().c_str(), sizeof(joint.name) - 1);
		const SAssetFloats matrix = AssetFloatsOf(node, "tx");
		// Without both properties the joint goes under joint 0 and keeps the inverse bind it was
		// made with.
		if (node.FindProperty("tx") == nullptr || node.FindProperty("ix") == nullptr)
		{
			joint.parent = 0;
			continue;
		}
		for (int i = 0; i < 12; ++i)
			joint.inverseBind[i] = matrix.At(i);
		const SAssetInts parent = AssetIntsOf(node, "pa");
		joint.parent = parent.values != nullptr ? static_cast<uint8_t>(parent.values[0]) : SSkeletonJoint::NO_PARENT;
		// Parents are expected before their children: joint 3 may name 0, 1 or 2. Another number
		// is reported and kept as read.
		if (joint.parent != SSkeletonJoint::NO_PARENT && joint.parent >= j)
			CLog("zelassetutil", __LINE__, LOG_VANTOR_ERROR) << "Bad zel mesh joint parent " << int(joint.parent) << " of joint " << j
															 << ": " << fileName << std::endl;
	}
	return std::make_unique<CSkeleton>(joints);
}

void ConvertLocators(const CSkeleton* skeleton, std::vector<CAssetLocator>& locators, const CAssetNode& root)
{
	locators.clear();
	const CAssetNode* list = root.FindChild("locator");
	if (list == nullptr)
		return;
	for (const CAssetNode& node : list->GetChildren())
	{
		CAssetLocator& locator = locators.emplace_back();
		locator.name = node.GetName();
		const SAssetFloats position = AssetFloatsOf(node, "p");
		const SAssetFloats rotation = AssetFloatsOf(node, "q");
		for (int i = 0; i < 3; ++i)
			locator.position[i] = position.At(i);
		for (int i = 0; i < 4; ++i)
			locator.rotation[i] = rotation.At(i);
		const char* parent = AssetTextOf(node, "pa");
		// -1 means no joint: the locator names none, or there is no skeleton to look it up in.
		locator.parent = parent != nullptr && skeleton != nullptr ? skeleton->FindJoint(parent) : -1;
	}
}

void ExtractCollisionMesh(std::vector<float>& positions, std::vector<uint16_t>& indices, const CAssetNode& root, const std::string& fileName)
{
	positions.clear();
	indices.clear();
	ForEachAssetMesh(root, [&](const CAssetNode&, const CAssetNode& mesh) {
		const SAssetFloats points = AssetFloatsOf(mesh, "p");
		const SAssetInts tri = AssetIntsOf(mesh, "tri");
		if (!IsCollisionMesh(mesh) || points.count < 3 || tri.count < 1)
			return;
		std::vector<uint16_t> cut;
		if (!CutAssetIndices(tri, points.count / 3, fileName, cut))
			return;
		// Each valid collision mesh replaces the one before, so the last in the file wins; one
		// with bad indices returned above and left the earlier result. Counts are rounded down to
		// whole triples: 10 floats keep 9.
		positions.assign(points.values, points.values + points.count / 3 * 3);
		indices = std::move(cut);
		indices.resize(indices.size() / 3 * 3);
	});
}

namespace
{
// The default pose and channels of each joint child of "info", in child order.
void ReadAnimationJoints(const CAssetNode& info, SAnimationDescription& description)
{
	// All joints start without channels; a child lacking a property keeps 0 and so takes no
	// samples, but still uses up its index.
	description.channels.assign(static_cast<size_t>(description.jointCount), 0);
	size_t index = 0;
	for (const CAssetNode& joint : info.GetChildren())
	{
		const char* channels = AssetTextOf(joint, "sa");
		if (channels == nullptr || joint.FindProperty("s") == nullptr || joint.FindProperty("q") == nullptr || joint.FindProperty("t") == nullptr)
		{
			++index;
			continue;
		}
		// Text "tq" sets translation and rotation. Children beyond the joint count find no place
		// here.
		if (index < description.channels.size())
			description.channels[index] = static_cast<uint8_t>((std::strchr(channels, 't') ? CAnimation::CHANNEL_TRANSLATION : 0)
				| (std::strchr(channels, 'q') ? CAnimation::CHANNEL_ROTATION : 0) | (std::strchr(channels, 's') ? CAnimation::CHANNEL_SCALE : 0));
		SJointTransform& pose = description.defaults.emplace_back();
		const SAssetFloats q = AssetFloatsOf(joint, "q");
		const SAssetFloats t = AssetFloatsOf(joint, "t");
		for (int i = 0; i < 4; ++i)
			pose.rotation[i] = q.At(i);
		for (int i = 0; i < 3; ++i)
			pose.translation[i] = t.At(i);
		pose.scale = AssetFloatsOf(joint, "s").At(0);
		++index;
	}
}

// The samples of every frame and animated joint; false when the streams hold fewer values than the frames need.
bool ReadAnimationSamples(const CAssetNode& samples, SAnimationDescription& description)
{
	const SAssetFloats t = AssetFloatsOf(samples, "t");
	const SAssetFloats q = AssetFloatsOf(samples, "q");
	const SAssetFloats s = AssetFloatsOf(samples, "s");
	// Counts the joints per channel. Bit 0 is translation, bit 1 rotation, bit 2 scale, which
	// needs CHANNEL_ constants of 1, 2 and 4; other values would check the wrong stream.
	int64_t need[3] = {};
	for (uint8_t channels : description.channels)
		for (int bit = 0; bit < 3; ++bit)
			need[bit] += (channels >> bit) & 1;
	// With 2 translated joints and 10 frames the "t" stream needs 2 * 10 * 3 = 60 floats. The
	// 64-bit counts keep a huge frame count from overflowing the product; this check is what lets
	// the loops below index without their own.
	if (need[0] * description.frameCount * 3 > t.count || need[1] * description.frameCount * 4 > q.count
		|| need[2] * description.frameCount > s.count)
		return false;
	// Each stream has its own cursor, since the streams hold values just for joints with that
	// channel, frame by frame and joint by joint.
	int readT = 0, readQ = 0, readS = 0;
	for (int frame = 0; frame < description.frameCount; ++frame)
		for (int joint = 0; joint < description.jointCount; ++joint)
		{
			const uint8_t channels = description.channels[joint];
			// No sample is stored for such a joint, so the list holds frames times animated
			// joints: 10 frames with 2 of 5 joints animated make 20.
			if (channels == 0)
				continue;
			SJointTransform& sample = description.samples.emplace_back();
			if (channels & CAnimation::CHANNEL_TRANSLATION)
				for (int i = 0; i < 3; ++i)
					sample.translation[i] = t.values[readT++];
			if (channels & CAnimation::CHANNEL_ROTATION)
				for (int i = 0; i < 4; ++i)
					sample.rotation[i] = q.values[readQ++];
			if (channels & CAnimation::CHANNEL_SCALE)
				sample.scale = s.values[readS++];
		}
	return true;
}
}

// Gives null without a log line when "info" or "samples" is missing; unusable content is logged.
// The manager enters the animation after everything was checked, so a refused file leaves it
// untouched.
const CAnimation* ConvertAnimation(CAnimationManager& manager, const std::string& name, const CAssetNode& root, const std::string& fileName)
{
	const CAssetNode* info = root.FindChild("info");
	if (info == nullptr)
		return nullptr;
	SAnimationDescription description;
	description.name = name.substr(0, 63);
	description.framesPerSecond = AssetFloatsOf(*info, "fps").At(0);
	description.frameCount = AssetIntsOf(*info, "sa").At(0);
	description.jointCount = AssetIntsOf(*info, "j").At(0);
	// The negated test also refuses NaN, for which a comparison is false. The counts are checked
	// before use, as a negative joint count would turn into a huge size in ReadAnimationJoints.
	if (!(description.framesPerSecond > 0.0f) || !std::isfinite(description.framesPerSecond) || description.frameCount < 0
		|| description.jointCount < 0 || description.jointCount > SSkeletonJoint::NO_PARENT)
	{
		CLog("zelassetutil", __LINE__, LOG_VANTOR_ERROR) << "Bad animation file " << fileName << ": fps, frame or joint count out of range"
														 << std::endl;
		return nullptr;
	}
	ReadAnimationJoints(*info, description);
	const CAssetNode* samples = root.FindChild("samples");
	if (samples == nullptr)
		return nullptr;
	if (!ReadAnimationSamples(*samples, description))
	{
		CLog("zelassetutil", __LINE__, LOG_VANTOR_ERROR) << "Bad animation file " << fileName << ": fewer samples than its frames need"
														 << std::endl;
		return nullptr;
	}
	// A frame count of 0 passes the range check and ends here, as do joints without channels.
	if (description.samples.empty())
	{
		CLog("zelassetutil", 748, LOG_VANTOR_ERROR) << "Empty animation: " << description.name << std::endl;
		return nullptr;
	}
	return manager.CreateAnimation(description);
}

const CAnimation* LoadAnimationFile(CAnimationManager& manager, const std::string& name, const std::string& fileName)
{
	// The tree lives for this call alone; the description handed to the manager holds copies.
	CAssetNode root;
	if (!LoadAssetFile(fileName, root))
		return nullptr;
	return ConvertAnimation(manager, name, root, fileName);
}
