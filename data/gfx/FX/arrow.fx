// Movement and attack arrows: the map draws the body and the head with their textures, shaded from the arrow's
// first colour at the tail to its second at the head (the texture's u runs from tail to head).

parameters
{
	mat4 WorldViewProjectionMatrix;
	vec4 vFirstColor = vec4(1.0, 1.0, 1.0, 1.0);
	vec4 vSecondColor = vec4(1.0, 1.0, 1.0, 1.0);
	sampler2D tex0 { AddressU = Wrap; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 Arrow()
	{
		uv = vantor_TexCoord0.xy;
		return WorldViewProjectionMatrix * vantor_Position;
	}
}

fragment
{
	vec4 Shaded()
	{
		return texture(tex0, uv) * mix(vFirstColor, vSecondColor, clamp(uv.x, 0.0, 1.0));
	}
}

technique ArrowEffect
{
	pass
	{
		vertex = Arrow;
		fragment = Shaded;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZWriteEnable = false;
		CullMode = None;
	}
}
