#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Scene.h"

namespace tb {

/// One view a controller binds: its layout name and the member it fills.
/// In a row table the name carries "{i}", the row's index as the layout's
/// "repeat" writes it.
template <class Owner>
struct ViewName {
  const char* name;
  SceneObject* Owner::*member;
};

/// `pattern` with every "{i}" replaced by `index`.
std::string RowName(std::string_view pattern, int index);

/// Fills row k of `rows` (k from 0) with the objects named by `table` for
/// index first + k, found under `within`. A name the layout lacks is a build
/// error of the scene naming it and the layout file.
///
///   struct Slot { SceneObject* NameText; SceneObject* LockImage; };
///   constexpr ViewName<Slot> kSlotViews[] = {{"MonsterNameText{i}", &Slot::NameText},
///                                            {"LockImage{i}", &Slot::LockImage}};
///   BindRows(scene(), *panel, kSlotViews, slots);
template <class Row, std::size_t N, std::size_t M>
void BindRows(Scene& scene, SceneObject& within, const ViewName<Row> (&table)[M], std::array<Row, N>& rows,
              int first = 0) {
  for (std::size_t k = 0; k < N; ++k)
    for (const ViewName<Row>& v : table)
      rows[k].*v.member = &scene.GetUnder(within, RowName(v.name, first + static_cast<int>(k)));
}

/// Fills `owner`'s members from `table`, each found under `within`.
template <class Owner, std::size_t M>
void BindViews(Scene& scene, SceneObject& within, const ViewName<Owner> (&table)[M], Owner& owner) {
  for (const ViewName<Owner>& v : table) owner.*v.member = &scene.GetUnder(within, v.name);
}

}  // namespace tb
