#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/display/group.hpp"
#include "engine/skeleton/skeleton_view.hpp"
#include "tests/skeleton/rigs.hpp"

using namespace engine::skeleton;

namespace {

// Two pages; slots in draw order on pages one, one, two, one.
const char* twoPageAtlas = R"(
one.png
size: 32,32
format: RGBA8888
filter: Linear,Linear
repeat: none
p
  rotate: false
  xy: 0, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1

two.png
size: 16,16
format: RGBA8888
filter: Linear,Linear
repeat: none
q
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
)";

const char* fourSlots = R"({
  "bones": [{"name": "root"}, {"name": "up", "parent": "root", "y": 20}],
  "slots": [{"name": "s1", "bone": "root", "attachment": "p", "color": "ff000080"},
            {"name": "s2", "bone": "up", "attachment": "p"},
            {"name": "s3", "bone": "root", "attachment": "q"},
            {"name": "s4", "bone": "root", "attachment": "p"},
            {"name": "hidden", "bone": "root", "attachment": "p", "color": "ffffff00"},
            {"name": "empty", "bone": "root"}],
  "skins": [{"name": "default", "attachments": {
    "s1": {"p": {}}, "s2": {"p": {"color": "80808080"}}, "s3": {"q": {}}, "s4": {"p": {}}, "hidden": {"p": {}}}}]
})";

}  // namespace

TEST(SkeletonMesh, OneQuadPerVisibleRegionBatchedByConsecutivePages) {
  Atlas atlas = readAtlas(twoPageAtlas, "two.atlas");
  Skeleton skeleton(readSkeletonData(fourSlots, "four.json", atlas));
  SkeletonMesh mesh;
  mesh.build(skeleton, {1, 1, 1, 0.5f});
  EXPECT_EQ(mesh.quadCount(), 4u);
  ASSERT_EQ(mesh.batches().size(), 3u);
  EXPECT_EQ(mesh.batches()[0].page->name, "one.png");
  EXPECT_EQ(mesh.batches()[0].indexCount, 12u);
  EXPECT_EQ(mesh.batches()[1].page->name, "two.png");
  EXPECT_EQ(mesh.batches()[1].firstIndex, 12u);
  EXPECT_EQ(mesh.batches()[1].firstVertex, 8u);
  EXPECT_EQ(mesh.batches()[0].vertexCount, 8u);
  // Indices count from their batch's first vertex.
  EXPECT_EQ(mesh.indices()[12], 0u);
  EXPECT_EQ(mesh.indices()[11], 4u);
  EXPECT_EQ(mesh.batches()[2].page->name, "one.png");
  EXPECT_EQ(mesh.indices().size(), 24u);

  // Slot colour × attachment colour × tint.
  const Color first = mesh.vertices()[0].color;
  EXPECT_NEAR(first.r, 1, 1e-6);
  EXPECT_NEAR(first.g, 0, 1e-6);
  EXPECT_NEAR(first.a, (128.0f / 255) * 0.5f, 1e-6);
  EXPECT_NEAR(mesh.vertices()[4].color.a, (128.0f / 255) * 0.5f, 1e-6);

  // The second quad follows its bone 20 up; the bottom-left corner shows the picture's bottom.
  EXPECT_FLOAT_EQ(mesh.vertices()[4].x, -4);
  EXPECT_FLOAT_EQ(mesh.vertices()[4].y, 16);
  EXPECT_FLOAT_EQ(mesh.vertices()[4].v, 8.0f / 32);
  EXPECT_FLOAT_EQ(mesh.vertices()[5].v, 0);

  auto box = mesh.bounds();
  EXPECT_FLOAT_EQ(box.minY, -8);
  EXPECT_FLOAT_EQ(box.maxY, 24);
}

TEST(SkeletonMesh, ARebuiltMeshMatchesAFreshBuildAsSlotsComeAndGo) {
  // A mesh keeps its buffers between builds; after every change it must hold what a new one would.
  Atlas atlas = readAtlas(twoPageAtlas, "two.atlas");
  Skeleton skeleton(readSkeletonData(fourSlots, "four.json", atlas));
  SkeletonMesh reused;
  reused.build(skeleton);
  const struct {
    const char* slot;
    const char* attachment;  // "" hides it
  } changes[] = {
      {"s3", ""},   // the page-two quad goes: the three page-one quads make one batch
      {"s1", ""},   // fewer quads in that batch
      {"s3", "q"},  // page two back between them
      {"s1", "p"},  // the first layout again
      {"s2", ""},  {"s4", ""},
  };
  for (const auto& change : changes) {
    skeleton.setAttachment(change.slot, change.attachment);
    reused.build(skeleton);
    SkeletonMesh fresh;
    fresh.build(skeleton);
    SCOPED_TRACE(std::string(change.slot) + " -> '" + change.attachment + "'");
    EXPECT_EQ(reused.indices(), fresh.indices());
    ASSERT_EQ(reused.batches().size(), fresh.batches().size());
    for (size_t i = 0; i < fresh.batches().size(); ++i) {
      const MeshBatch &a = reused.batches()[i], &b = fresh.batches()[i];
      EXPECT_EQ(a.page, b.page);
      EXPECT_EQ(std::tie(a.firstVertex, a.vertexCount, a.firstIndex, a.indexCount),
                std::tie(b.firstVertex, b.vertexCount, b.firstIndex, b.indexCount));
    }
    ASSERT_EQ(reused.vertices().size(), fresh.vertices().size());
    for (size_t i = 0; i < fresh.vertices().size(); ++i)
      EXPECT_EQ(std::tie(reused.vertices()[i].x, reused.vertices()[i].y, reused.vertices()[i].u),
                std::tie(fresh.vertices()[i].x, fresh.vertices()[i].y, fresh.vertices()[i].u));
  }
}

TEST(SkeletonView, DrawsEachRegionInItsOwnColourUnderItsParentsAlpha) {
  // Quads of different colours follow one another in one emit: none may take its neighbour's.
  auto texture = engine::makeTexture(engine::Picture::blank(32, 32));
  Atlas atlas = readAtlas(twoPageAtlas, "two.atlas",
                          [&](const AtlasPage&) { return std::make_shared<TexturePageImage>(texture); });
  auto skeleton = std::make_shared<Skeleton>(readSkeletonData(fourSlots, "four.json", atlas));
  auto parent = engine::Group::create();
  parent->x = 10;
  parent->alpha = 0.5f;
  parent->insert(SkeletonView::create(skeleton));
  engine::DrawList list;
  engine::DrawContext(list).drawChild(*parent);

  // s1 red at half alpha, s2 grey at half alpha, s3 and s4 white; all under the parent's half.
  const struct {
    std::uint8_t r, g, b, a;
  } expected[] = {{255, 0, 0, 64}, {128, 128, 128, 64}, {255, 255, 255, 128}, {255, 255, 255, 128}};
  ASSERT_EQ(list.vertices().size(), 16u);
  for (size_t i = 0; i < list.vertices().size(); ++i) {
    const engine::Vertex& vertex = list.vertices()[i];
    const auto& want = expected[i / 4];
    SCOPED_TRACE("vertex " + std::to_string(i));
    EXPECT_EQ(std::tie(vertex.r, vertex.g, vertex.b, vertex.a), std::tie(want.r, want.g, want.b, want.a));
  }
  EXPECT_FLOAT_EQ(list.vertices()[4].x, 10 - 4);  // s2's bottom-left corner, moved with the parent
  EXPECT_FLOAT_EQ(list.vertices()[4].y, 16);

  // One texture for both pages here, so the three page runs make one batch of all four quads, each
  // quad's indices pointing at its own corners.
  ASSERT_EQ(list.batches().size(), 1u);
  ASSERT_EQ(list.indices().size(), 24u);
  for (size_t quad = 0; quad < 4; ++quad)
    for (size_t k = 0; k < 6; ++k)
      EXPECT_EQ(list.indices()[quad * 6 + k] / 4, quad) << "index " << quad * 6 + k;
}
