// A graphics object on a recording device over a copy of the sample gfx/ folder, with ".x" files written for a test.
#pragma once

#include <string>

#include "GfxFolder.h"
#include "GraphicsFixture.h"

class CXModelFixture : public CGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGraphicsFixture::SetUp();
		ASSERT_TRUE(m_Folder.IsStarted());
		MakeGraphics();
	}

	CGfxFolder m_Folder;
};

// A quad of four vertices in two triangles of a material each, textured "a.tga" and "b.tga". The vertices (0, 0, 0)
// and (2, 3, 0) lie equally far from (1, 0) across the ground.
inline const char* const QUAD_X = "xof 0303txt 0032\n"
								  "Mesh Quad {\n 4;\n 0;0;0;, 2;3;0;, 2;0;2;, 0;1;2;;\n 2;\n 3;0,1,2;, 3;0,2,3;;\n"
								  " MeshNormals { 1; 0;1;0;; 2; 3;0,0,0;, 3;0,0,0;; }\n"
								  " MeshTextureCoords { 4; 0;0;, 1;0;, 1;1;, 0;1;; }\n"
								  " MeshMaterialList { 2; 2; 0,1;\n"
								  "  Material { 1;1;1;1;; 5; 0;0;0;; 0;0;0;; TextureFilename { \"a.tga\"; } }\n"
								  "  Material Second { 1;0;0;1;; 5; 0;0;0;; 0;0;0;; TextureFilename { \"b.tga\"; } }\n"
								  " }\n"
								  "}\n";

// An effect with the two texture parameters a part binds.
inline const char* const TEXTURED_FX = "parameters { mat4 WorldViewProjectionMatrix; sampler2D tex0 { MinFilter = Linear; } sampler2D tex1 { MinFilter = Linear; } }\n"
									   "vertex { vec4 V() { return WorldViewProjectionMatrix * vantor_Position; } }\n"
									   "fragment { vec4 F() { return texture(tex0, vec2(0.0)) + texture(tex1, vec2(0.0)); } }\n"
									   "technique t { pass { vertex = V; fragment = F; } }\n";
