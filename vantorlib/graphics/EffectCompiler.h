// The compiler of the engine's effect files (.fx): GLSL shaders with their parameters, techniques and passes.
//
// An effect file holds these sections, in any order. "//" and "/* */" are comments, and a line
//   #include "name"
// anywhere writes in another file, found beside the effect file through the virtual file system.
//
//   parameters
//   {
//       mat4 WorldViewProjectionMatrix;          // float, vec2, vec3, vec4, mat4, int, bool
//       vec4 Color = vec4(1.0, 1.0, 1.0, 1.0);   // a start value: one number for all, vec4(...) or { ... }
//       float vXOffset = 0.0;
//       mat4 matBones[40];                       // arrays of 1 to 1024 values
//       shared mat4 ViewMatrix;                  // lives in the effect pool, shared by the pool's effects
//       sampler2D tex0 { AddressU = Clamp; MinFilter = Linear; }   // sampler2D, samplerCube or sampler3D,
//   }                                                              // with the sampler states it sets
//   varyings { vec2 uv; flat vec4 tint; }        // handed from the vertex to the fragment functions
//   common { /* GLSL both stages see: constants, functions */ }
//   vertex { vec4 Sprite() { uv = vantor_TexCoord0.xy; return WorldViewProjectionMatrix * vantor_Position; } }
//   fragment { vec4 Up() { return texture(tex0, uv) * Color; } }
//   technique up
//   {
//       pass
//       {
//           vertex = Sprite;                     // returns the position in clip space
//           fragment = Up;                       // returns the colour
//           AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
//       }
//   }
//
// The sections hold GLSL 3.30. The compiler declares every parameter as a uniform of both stages (the engine
// finds parameters by name whether the shaders use them or not), the vertex inputs vantor_Position to
// vantor_TexCoord7 (vec4 each, see ShaderProgram.h) and the varyings, and gives each pass a main() that calls its
// two functions; the device adds the version line and places the position. Matrices are kept row by row: a
// shader writes M * v for the engine's v x M.
//
// Pass states: AlphaBlendEnable, SrcBlend, DestBlend, BlendOp, ZEnable, ZWriteEnable, ZFunc, CullMode, FillMode,
// ColorWriteEnable, ScissorTestEnable. Sampler states: AddressU, AddressV, AddressW, MinFilter, MagFilter,
// MipFilter, MaxAnisotropy, BorderColor. Their names and values (Zero, One, SrcAlpha, InvSrcAlpha, Less, CCW,
// Clamp, Linear and so on, true, false, or a number) are read without regard to case.
#pragma once

#include <string>

#include "graphics/RenderTypes.h"
#include "graphics/ResourceRef.h"

class CEffectIncludeHandler;
class CRenderDevice;
class CShaderEffect;
class CShaderEffectPool;

class CEffectCompiler
{
public:
	// Compiles the text of the named effect file for the device, finding its includes through the handler
	// (without one every include is refused) and keeping its shared parameters in the pool (without one, in
	// the effect). RESULT_INVALID_DATA, with the errors in messages as "file(line): error: what" lines, when the
	// file does not compile or a pass does not link.
	static RenderResult CreateEffect(CRenderDevice* device, const std::string& name, const std::string& text,
		const CEffectIncludeHandler* include, CShaderEffectPool* pool, CResourceRef<CShaderEffect>& effect, std::string& messages);
};
