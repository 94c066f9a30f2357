"""What both probes ask of the accessible tree."""


def find(accessible, role, found):
    """Appends every accessible of `role` under `accessible`, itself included."""
    if accessible is None:
        return
    if accessible.get_role() == role:
        found.append(accessible)
    for i in range(accessible.get_child_count()):
        find(accessible.get_child_at_index(i), role, found)
