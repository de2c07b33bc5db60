/*
 * Holds the entity types and the collision rules between them. Registration records names, parents
 * and rules; finalize then resolves the rule targets and works out each type's ancestors,
 * descendants and full rule list. A later registration clears finalized_, as those derived lists
 * must then be built again. Duplicate names and unresolved references abort with a message.
 */
#include "engine/core/types.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

TypeInfo& TypeRegistry::add_type(std::string name, std::string_view parent,
                                 std::function<std::unique_ptr<Entity>()> make,
                                 std::type_index cls) {
  if (by_name_.count(name) || types_.size() >= kMaxTypes) {
    std::fprintf(stderr, "type %s added twice or too many types\n", name.c_str());
    std::abort();
  }
  auto t = std::make_unique<TypeInfo>();
  // The id doubles as the index into types_, which finalize relies on.
  t->id = static_cast<int>(types_.size());
  t->name = std::move(name);
  t->make = std::move(make);
  t->cls = cls;
  // get aborts on an unknown name, so a parent must be registered before its children.
  if (!parent.empty()) t->parent = &get(parent);
  finalized_ = false;
  TypeInfo* raw = t.get();
  types_.push_back(std::move(t));
  by_name_[raw->name] = raw;
  return *raw;
}

void TypeRegistry::add_rule(std::string_view self, std::string other,
                            std::function<void(World&, Entity&, Entity&)> fn) {
  auto it = by_name_.find(self);
  if (it == by_name_.end()) {
    std::fprintf(stderr, "collision rule for unknown entity type %.*s (against %s)\n",
                 static_cast<int>(self.size()), self.data(), other.c_str());
    std::abort();
  }
  TypeInfo& t = *it->second;
  // The target stays a name until finalize, so it may be registered after the rule.
  t.own_rules.push_back({std::move(other), nullptr, std::move(fn)});
  finalized_ = false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::get(std::string_view name) const {
  const TypeInfo* t = find(name);
  if (!t) {
    std::fprintf(stderr, "unknown entity type %.*s (misspelt, or never registered)\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return *t;
}

void TypeRegistry::finalize() {
  for (auto& t : types_) {
    t->ancestors.reset();
    t->descendants.clear();
    t->rules.clear();
  }
  for (auto& t : types_) {
    for (const TypeInfo* a = t.get(); a; a = a->parent) {
      // The walk starts at the type itself, so it counts among its own ancestors and descendants.
      t->ancestors.set(static_cast<size_t>(a->id));
      types_[static_cast<size_t>(a->id)]->descendants.push_back(t->id);
    }
    for (auto& r : t->own_rules) {
      r.other = find(r.other_name);
      if (!r.other) {
        std::fprintf(stderr, "collision rule of %s against unknown entity type %s\n",
                     t->name.c_str(), r.other_name.c_str());
        std::abort();
      }
    }
  }
  // Inherited rules first, so a base type's reactions run before the type's own.
  for (auto& t : types_) {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front turns the child-to-root walk into root-first order.
    for (const TypeInfo* a = t.get(); a; a = a->parent) chain.insert(chain.begin(), a);
    for (const TypeInfo* a : chain)
      for (const auto& r : a->own_rules) t->rules.push_back(&r);
  }
  finalized_ = true;
}

}  // namespace eng
